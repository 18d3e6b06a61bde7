# The start window on sway at an output scale: its design size in logical pixels, once, the
# app id gruebelcheck whatever the binary is called, and 'b' ends the program with 0.
# The screenshot shows the program's own title bar with the caption and no buttons, drawn at
# the output's scale, which may be fractional (1.5).
# Arguments: the program, the picture tool, wlinput, the output scale.
source "$(dirname "$0")/wayland.sh"
start_compositor sway "$1"
mv "$PROGRAM" "$WORK/grc"
PROGRAM=$WORK/grc
start_program
start=$(wait_for_new_focused)
[ "$(field "$start" .name)" = "$TITLE" ] || fail "title: $start"
[ "$(field "$start" .app_id)" = gruebelcheck ] || fail "app id: $start"
# The client area of 403 x 229 in the program's own frame: a 3-pixel border, a 19-pixel caption.
size=$(field "$start" '"\(.geometry.width)x\(.geometry.height)"')
[ "$size" = 409x254 ] || fail "start window is $size, not 409x254"
# Of fixed size, so sway floats it rather than tiling it to another size.
[ "$(field "$start" .type)" = floating_con ] || fail "start window: $start"
# At a fractional scale the program draws at that scale itself, through the fractional-scale
# protocol: its latest buffer is the window's size times the scale, shown at the window's size,
# not drawn at the next whole scale and shrunk by sway.
if [ "${1%.*}" != "$1" ]; then
    drawn=$(grep -aoE 'create_buffer\(new id wl_buffer[#@][0-9]+, [0-9]+, [0-9]+, [0-9]+' "$WORK/err" \
        | tail -n 1 | awk -F', ' '{ print $3 "x" $4 }')
    want=$(awk -v s="$1" 'BEGIN { printf "%dx%d", int(409 * s + 0.5), int(254 * s + 0.5) }')
    [ "$drawn" = "$want" ] || fail "drawn in a buffer of ${drawn:-no size}, not $want"
    grep -aqE 'wp_viewport[#@][0-9]+\.set_destination\(409, 254\)' "$WORK/err" \
        || fail "the buffer is not shown at the window's size of 409 x 254"
fi
screenshot "$WORK/shot.png"
QT_QPA_PLATFORM=offscreen "$PICTURE" frame "$WORK/shot.png" "$TITLE" 409 "$1" || fail "the title bar"
type_keys b
expect_exit 0
echo "1 passed, 0 failed"
