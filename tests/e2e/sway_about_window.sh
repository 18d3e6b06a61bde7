# On sway at scale 2: Alt+I opens the about window at its design size; a close request from the
# compositor (there is no pointer to click it with) returns to the test window; Alt+B ends the
# program with 0.
source "$(dirname "$0")/sway.sh"
start_sway 2
start_and_pass_countdown
type_keys -M alt i -m alt
about=$(wait_for_new_focused "$(field "$TEST" .id)")
[ "$(field "$about" .name)" = "Über Grübelcheck..." ] || fail "about window: $about"
in_session swaymsg "[con_id=$(field "$about" .id)] kill" >/dev/null
wait_for_focus "$(field "$TEST" .id)"
type_keys -M alt b -m alt
expect_exit 0 10
echo "1 passed, 0 failed"
