# X11 at a font resolution (Xft.dpi): the start window's client area is the design's times
# dpi/96, once, centred on the screen, and its WM_CLASS is gruebelcheck whatever the binary is
# called; in the test window the Ja button, itself scaled, jumps from the pointer by exactly 29
# and 23 device pixels. Arguments: the program, the picture tool, the dpi.
# WM_CLASS=VALUE names another class: under Wine the class is the executable's own name.
source "$(dirname "$0")/lib.sh"
PICTURE=$2
DPI=$3
scaled() { echo $((($1 * DPI + 48) / 96)); }

start_display
echo "Xft.dpi: $DPI" | xrdb -merge
cp "$PROGRAM" "$WORK/grc"
PROGRAM=$WORK/grc
start_and_pass_countdown
class=$(xprop -id "$START" WM_CLASS)
linux_class='"gruebelcheck", "gruebelcheck"'
[ "$class" = "WM_CLASS(STRING) = ${WM_CLASS:-$linux_class}" ] || fail "$class"
geometry_of "$START"
[ "${WIDTH}x$HEIGHT" = "$(scaled 403)x$(scaled 229)" ] \
    || fail "start window ${WIDTH}x$HEIGHT at $DPI dpi, not $(scaled 403)x$(scaled 229)"
# Centred on the 1024 x 768 screen, give or take the frame, whose title bar grows with the dpi
# where the frame is the program's own (Wine).
for offset in $((X + WIDTH / 2 - 512)) $((Y + HEIGHT / 2 - 384)); do
    [ "${offset#-}" -le "$(scaled 16)" ] || fail "not centred: ${WIDTH}x$HEIGHT at $X,$Y"
done

# Down a line through the Ja button's left part: it jumps once, out of the line's way.
x=$(($(scaled 24) + 3))
xdotool mousemove --window "$TEST" 2 "$(scaled 50)"
QT_QPA_PLATFORM=xcb "$PICTURE" grab "$WORK/before.png" || fail "no picture"
for y in $(seq "$(scaled 50)" 2 "$(scaled 140)"); do
    xdotool mousemove --window "$TEST" "$x" "$y"
done
# Old and new place of the button together: its size plus the jump. The program draws in its
# own time, so pictures are taken until the change is whole or the time is up.
size=$(scaled 33)
changed=""
jumped_once() {
    QT_QPA_PLATFORM=xcb "$PICTURE" grab "$WORK/after.png" || return 1
    changed=$("$PICTURE" diff "$WORK/before.png" "$WORK/after.png" | awk '{ print $3 "x" $4 }')
    [ "$changed" = "$((size + 29))x$((size + 23))" ]
}
wait_until "$WAIT" jumped_once \
    || fail "the picture changed over ${changed:-nothing}, not $((size + 29))x$((size + 23))"
xdotool key alt+b
expect_exit 0
echo "1 passed, 0 failed"
