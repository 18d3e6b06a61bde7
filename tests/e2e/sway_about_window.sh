# On sway at scale 2: Alt+I opens the about window at its design size (258 x 158, frame
# included), attached to the test window, so that sway floats it; a close request from the
# compositor (there is no pointer to click it with) returns to the test window; Alt+B ends the
# program with 0.
source "$(dirname "$0")/sway.sh"
start_sway 2
start_and_pass_countdown
type_keys -M alt i -m alt
about=$(wait_for_new_focused "$(field "$TEST" .id)")
[ "$(field "$about" .name)" = "Über Grübelcheck..." ] || fail "about window: $about"
[ "$(field "$about" '"\(.type) \(.geometry.width)x\(.geometry.height)"')" = "floating_con 258x158" ] \
    || fail "about window: $about"
in_session swaymsg "[con_id=$(field "$about" .id)] kill" >/dev/null
wait_for_focus "$(field "$TEST" .id)"
type_keys -M alt b -m alt
expect_exit 0 10
echo "1 passed, 0 failed"
