# Under Wine: each kind of window is told, as Windows tells it, that it moved to a monitor of
# 144 dpi, by a helper run in the program's Wine prefix (tests/wine/dpichange.cpp; this script
# runs through tests/wine/run --script). The start window, the maximised test window, the about
# window and a box each take the suggested place and size, at the place the user dragged them
# to, maximised if they were, and the screen shows them there; the start window, painted anew
# whole, looks as it did: nothing of its old size stayed painted.
# Arguments: the program (.exe), the helper (.exe).
source "$(dirname "$0")/lib.sh"
HELPER=$2
# The program and the helper share the Wine prefix and its server.
printf '#!/bin/sh\nexec wine "%s"\n' "$1" >"$WORK/grc"
chmod +x "$WORK/grc"
PROGRAM=$WORK/grc

# The helper's lines end in CR LF, as on Windows.
helper() {
    wine "$HELPER" "$@" 2>>"$WORK/helper.err" | tr -d '\r'
}

# Tells every visible window of this title of the change; REPORT holds the helper's report, a
# line per window (tests/wine/dpichange.cpp).
change_density() {
    REPORT=$(helper 144 "$1") || fail "the helper found no window \"$1\""
    echo "$REPORT" >>"$WORK/helper.out"
}

# One line of the report: the window lies at the suggested place and size, and is maximised if it
# was. Sets ZOOMED, and CLIENT to where its client area lies on the screen.
check_report_line() {
    local zb za sl st sw sh wl wt ww wh cl ct cw ch
    read -r _ zb za _ sl st sw sh _ wl wt ww wh _ cl ct cw ch <<<"$1"
    [ "$za" = "$zb" ] || fail "maximised before: $zb, after: $za ($1)"
    [ "$wl $wt $ww $wh" = "$sl $st $sw $sh" ] || fail "at $wl,$wt ${ww}x$wh, suggested $sl,$st ${sw}x$sh"
    ZOOMED=$za CLIENT="$cl $ct $cw $ch"
}

# The window's client area on the X display is where Wine's window manager has it.
on_screen() {
    geometry_of "$1"
    [ "$X $Y $WIDTH $HEIGHT" = "$2" ]
}
wine_has() {
    geometry_of "$1"
    helper where "$2" | grep -qx "$X $Y $WIDTH $HEIGHT"
}

# Moved as a user's drag ends, and known there to Windows' side too; sets PLACED and SIZE.
drag() {
    xdotool windowmove --sync "$1" "$2" "$3"
    wait_until "$WAIT" wine_has "$1" "$4" || fail "Wine did not follow the move of \"$4\""
    geometry_of "$1"
    PLACED="$X $Y" SIZE="$WIDTH $HEIGHT"
}

# A dragged window told of the change: at the suggested place and size, where the user put it,
# larger, and the screen shows it so.
check_dragged() {
    local title=$1 window=$2 line
    change_density "$title"
    line=$(grep ' 0 0 suggested' <<<"$REPORT" | head -n1)
    [ -n "$line" ] || fail "no window \"$title\" that was not maximised: $REPORT"
    check_report_line "$line"
    wait_until "$WAIT" on_screen "$window" "$CLIENT" || fail "\"$title\" shows at $X,$Y ${WIDTH}x$HEIGHT, not at $CLIENT"
    [ "$X $Y" = "$PLACED" ] || fail "\"$title\" at $X $Y, dragged to $PLACED"
    [ "$WIDTH" -gt "${SIZE% *}" ] && [ "$HEIGHT" -gt "${SIZE#* }" ] || fail "\"$title\" did not grow from $SIZE"
}

maximized() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

# Two pictures of the window in a row are the same: nothing changes any more.
settled() {
    xwd -silent -id "$1" >"$WORK/settle-a.xwd"
    xwd -silent -id "$1" >"$WORK/settle-b.xwd"
    cmp -s "$WORK/settle-a.xwd" "$WORK/settle-b.xwd"
}

start_display
start_program
START=$(wait_for_window "$TITLE")
xdotool windowactivate --sync "$START"
sleep 12 # the countdown's ten ticks, after which the start window stays as it is

drag "$START" 150 100 "$TITLE"
check_dragged "$TITLE" "$START"
wait_until "$WAIT" settled "$START" || fail "the start window does not settle"
cp "$WORK/settle-a.xwd" "$WORK/changed.xwd"
helper redraw "$TITLE" || fail "the start window could not be painted anew"
wait_until "$WAIT" settled "$START" || fail "the start window does not settle"
cmp -s "$WORK/changed.xwd" "$WORK/settle-a.xwd" || fail "the start window looked different once painted anew whole"

xdotool key Return
TEST=$(wait_for_new_active "$START")
wait_until "$WAIT" maximized "$TEST" || fail "the test window is not maximised"
change_density "$TITLE"
[ "$(wc -l <<<"$REPORT")" -eq 1 ] || fail "not the test window alone: $REPORT"
check_report_line "$REPORT"
[ "$ZOOMED" = 1 ] || fail "the test window is not maximised: $REPORT"
maximized "$TEST" || fail "the test window is no longer maximised on the screen"

xdotool key alt+i
ABOUT=$(wait_for_new_active "$TEST")
drag "$ABOUT" 120 90 "Über Grübelcheck..."
check_dragged "Über Grübelcheck..." "$ABOUT"
xdotool mousemove --window "$ABOUT" $((WIDTH - 20)) 20 click 1
wait_for_active "$TEST"

xdotool key x
BOX=$(wait_for_new_active "$TEST")
drag "$BOX" 100 80 "$TITLE"
check_dragged "$TITLE" "$BOX"
maximized "$TEST" || fail "the test window is no longer maximised on the screen"
xdotool key Return
wait_for_active "$TEST"
xdotool key alt+b
expect_exit 0
echo "1 passed, 0 failed"
