# The test window by keyboard alone: a key the filter refuses ('x') is answered by a box, Space
# by nothing; 'm' and Enter press Ja, and its question answered No (Escape) keeps the program
# running; Alt+N presses NEIN; answered Yes (Enter), the question ends it with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown

visible_windows() {
    xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | wc -l
}

xdotool key x
box=$(wait_for_new_active "$TEST")
[ "$(title_of "$box")" = "$TITLE" ] || fail "box title is \"$(title_of "$box")\""
xdotool key Return
wait_for_active "$TEST"

# Had Space opened a box, 'm' and Enter would only close it, and no question would follow.
xdotool key space m Return
question=$(wait_for_new_active "$TEST")
[ "$(title_of "$question")" = "$TITLE" ] || fail "question title is \"$(title_of "$question")\""
xdotool key Escape
wait_for_active "$TEST"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on No"
[ "$(visible_windows)" -eq 1 ] || fail "a box is left open after No"

# Alt+N presses NEIN, as a click does: its two boxes follow one another.
xdotool key alt+n
first=$(wait_for_new_active "$TEST")
xdotool key Return
wait_for_new_active "$TEST" "$first" >/dev/null
xdotool key Return
wait_for_active "$TEST"

xdotool key m Return
wait_for_new_active "$TEST" >/dev/null
xdotool key Return
expect_exit 0
echo "1 passed, 0 failed"
