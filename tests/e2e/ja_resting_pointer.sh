# The Ja button approached from below right: the pointer enters at its lower-right corner and
# rests there. The button must not stay under the resting pointer, so a click then misses it:
# no congratulation question opens, and the program keeps running.
source "$(dirname "$0")/lib.sh"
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

# Moves the pointer a pixel at a time from x,y in the direction dx,dy until the window changes,
# that is, until the pointer has entered the Ja button and it jumped; sets X and Y to the point.
sweep() {
    X=$1 Y=$2
    local dx=$3 dy=$4 steps=0
    xdotool mousemove --window "$TEST" "$X" "$Y"
    wait_until 10 settled || fail "the window does not settle"
    shot before
    until [ $steps -ge 300 ]; do
        X=$((X + dx)) Y=$((Y + dy)) steps=$((steps + 1))
        xdotool mousemove --window "$TEST" "$X" "$Y"
        shot now
        cmp -s "$WORK/before.xwd" "$WORK/now.xwd" || return 0
    done
    fail "the Ja button never jumped on the way from $1,$2"
}

# Find the button by chasing it, each jump being 29 to the right and 23 down: its top edge
# from above, its left edge from the left, its right edge from the right.
sweep 40 40 0 1
top=$((Y + 23 + 23))
sweep 0 $((Y + 23 + 3)) 1 0
left=$((X + 29))
sweep $((left + 100)) $((top + 3)) -1 0
size=$((X - left + 1))
left=$((left + 29)) top=$((top + 23))

# Now from below right, straight at its lower-right corner, and rest there.
corner_x=$((left + size - 1)) corner_y=$((top + size - 1))
sweep $((corner_x + 15)) $((corner_y + 15)) -1 -1
[ "$X,$Y" = "$corner_x,$corner_y" ] || fail "Ja jumped at $X,$Y, not at its corner $corner_x,$corner_y"
wait_until 10 settled || fail "the window does not settle"

xdotool click 1
if wait_until 3 sh -c "[ \"\$(xdotool getactivewindow)\" != \"$TEST\" ]"; then
    fail "a click at the resting pointer pressed Ja: \"$(title_of "$(active_window)")\" opened"
fi
kill -0 "$APP_PID" || fail "the program ended"

xdotool key alt+b
expect_exit 0 10
echo "1 passed, 0 failed"
