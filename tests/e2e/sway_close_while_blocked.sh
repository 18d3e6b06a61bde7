# On sway: while a box is open over the test window, the compositor asks the test window to close.
# A program cannot tell that request from the user's own, which a window beneath a box does not
# take: the box stays, answered it goes on to the next box as usual, and the test window has the
# focus again. Asked again once no box is open, the program ends with exit code 0.
source "$(dirname "$0")/wayland.sh"
start_compositor sway
start_and_pass_countdown
test_id=$(field "$TEST" .id)
type_keys n
first=$(wait_for_new_focused "$test_id")
# sway sends the request before it answers: the program has it before the key typed next.
in_session swaymsg "[con_id=$test_id] kill" >/dev/null
# Had the close gone through, the program would have ended before this key: no second box.
type_keys Return
second=$(wait_for_new_focused "$test_id" "$(field "$first" .id)")
[ "$(field "$second" .name)" = "$TITLE" ] || fail "second box: $second"
type_keys Return
wait_for_focus "$test_id"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
in_session swaymsg "[con_id=$test_id] kill" >/dev/null
expect_exit 0
echo "1 passed, 0 failed"
