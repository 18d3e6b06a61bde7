# On sway at scale 2: Alt+I opens the about window at its design size (258 x 158, frame
# included), attached to the test window, so that sway floats it; a close request from the
# compositor returns to the test window; Alt+B ends the program with 0.
source "$(dirname "$0")/wayland.sh"
start_compositor sway 2
start_and_pass_countdown
type_keys alt+i
about=$(wait_for_new_focused "$(field "$TEST" .id)")
[ "$(field "$about" .name)" = "Über Grübelcheck..." ] || fail "about window: $about"
[ "$(field "$about" '"\(.type) \(.geometry.width)x\(.geometry.height)"')" = "floating_con 258x158" ] \
    || fail "about window: $about"
in_session swaymsg "[con_id=$(field "$about" .id)] kill" >/dev/null
wait_for_focus "$(field "$TEST" .id)"
type_keys alt+b
expect_exit 0
echo "1 passed, 0 failed"
