# While a box is open over the test window, the window manager asks the test window to close. The
# program cannot tell that request from the user's own, which a window beneath a box does not
# take: the box stays, answered it goes on to the next box as usual, and the test window is there
# as before. Asked again once no box is open, the program ends with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown

desktops() {
    xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }'
}

has_desktops() {
    [ "$(desktops)" = "$1" ]
}

xdotool mousemove --window "$TEST" 364 190 click 1
first=$(wait_for_new_active "$TEST")
wmctrl -i -c "$TEST"
# The window manager takes requests in the order sent: once it has added a desktop, asked next,
# it has passed the close request on, and the program has it before any key typed from now on.
count=$(desktops)
wmctrl -n $((count + 1))
wait_until "$WAIT" has_desktops $((count + 1)) || fail "the window manager did not add a desktop"
has_window "$TITLE" || fail "no window left"
# Had the close gone through, the program would have ended before this key: no second box.
xdotool key Return
second=$(wait_for_new_active "$TEST" "$first")
[ "$(title_of "$second")" = "$TITLE" ] || fail "second box title is \"$(title_of "$second")\""
xdotool key Return
wait_for_active "$TEST"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
wmctrl -i -c "$TEST"
expect_exit 0
echo "1 passed, 0 failed"
