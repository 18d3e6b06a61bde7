# The Ja button approached from below right: the pointer lands on its lower-right corner and
# rests there. The jump leaves the button under the resting pointer, so it jumps once more, out
# of the way, and a click then misses it: no congratulation question opens, and the program
# keeps running. Arguments: the program, the picture tool.
source "$(dirname "$0")/lib.sh"
PICTURE=$2
start_display
start_and_pass_countdown

shot() {
    xwd -silent -id "$TEST" >"$WORK/$1.xwd"
}

# Two pictures of the window in a row are the same: nothing moves any more.
settled() {
    shot settle-a
    shot settle-b
    cmp -s "$WORK/settle-a.xwd" "$WORK/settle-b.xwd"
}

# A picture of the screen once the window has settled.
grab() {
    wait_until "$WAIT" settled || fail "the window does not settle"
    "$PICTURE" grab "$WORK/$1.png" || fail "no picture"
}

# The box of the screen that differs between two pictures: sets BOX to "left top width height".
changed() {
    BOX=$("$PICTURE" diff "$WORK/$1.png" "$WORK/$2.png")
}

# Find the button: down a line through the window's left part until it jumps. Its old and new
# place together are its size plus the jump of 29 and 23; it lies now at the new one.
xdotool mousemove --window "$TEST" 40 40
grab before
shot before
for ((y = 41; y < 340; y++)); do
    xdotool mousemove --window "$TEST" 40 "$y"
    shot now
    cmp -s "$WORK/before.xwd" "$WORK/now.xwd" || break
done
grab after
changed before after
read -r left top width height <<<"$BOX"
size=$((width - 29))
[ $((height - 23)) -eq "$size" ] || fail "the Ja button did not jump by 29 and 23: the picture changed over $BOX"
left=$((left + 29)) top=$((top + 23))

# Now from below right straight onto its lower-right corner, and rest there. Old and final
# place together: the button jumped twice, from where it was.
corner_x=$((left + size - 1)) corner_y=$((top + size - 1))
xdotool mousemove $((corner_x + 10)) $((corner_y + 10))
grab outside
xdotool mousemove "$corner_x" "$corner_y"
expected="$left $top $((size + 58)) $((size + 46))"
jumped_clear() {
    grab rested
    changed outside rested
    [ "$BOX" = "$expected" ]
}
wait_until "$WAIT" jumped_clear || fail "with the pointer on Ja's corner $corner_x,$corner_y the picture changed over \"$BOX\", not \"$expected\""

xdotool click 1
if wait_until 3 sh -c "[ \"\$(xdotool getactivewindow)\" != \"$TEST\" ]"; then
    fail "a click at the resting pointer pressed Ja: \"$(title_of "$(active_window)")\" opened"
fi
kill -0 "$APP_PID" || fail "the program ended"

xdotool key alt+b
expect_exit 0
echo "1 passed, 0 failed"
