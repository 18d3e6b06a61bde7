# Through the countdown to the test window; the Ja button jumps from the pointer; 'm' and
# Enter press it, and Yes ends the program.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown
geometry_of "$TEST"
[ "$WIDTH" -ge 1000 ] && [ "$HEIGHT" -ge 700 ] || fail "test window is ${WIDTH}x${HEIGHT}, not the screen"

xwd -silent -id "$TEST" >"$WORK/before.xwd"
# Sweep the pointer down across where the Ja button stands, below the menu bar.
for y in $(seq 60 3 140); do
    xdotool mousemove --window "$TEST" 40 "$y"
done
# The program draws in its own time: pictures are taken until one differs, or the time is up.
moved() {
    xwd -silent -id "$TEST" >"$WORK/after.xwd" && ! cmp -s "$WORK/before.xwd" "$WORK/after.xwd"
}
wait_until "$WAIT" moved || fail "the Ja button did not move"

xdotool key m
xdotool key Return
box=$(wait_for_new_active "$TEST")
[ "$(title_of "$box")" = "$TITLE" ] || fail "box title is \"$(title_of "$box")\""
xdotool key Return
expect_exit 0
echo "1 passed, 0 failed"
