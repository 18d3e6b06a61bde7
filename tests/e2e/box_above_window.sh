# A box stays above the window that opened it: a click on the test window, away from the box,
# leaves the box on top of it, as the box belongs to it (WM_TRANSIENT_FOR names the test window)
# and has no taskbar entry of its own; Return then answers the box.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown

hex() {
    printf '0x%x' "$1"
}

# The windows the window manager keeps, bottom first.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'
}

# The place of a window in the stacking order, 1 at the bottom; 0 if it is not there.
stacked_at() {
    stacking | tr ' ' '\n' | awk -v id="$(hex "$1")" '$1 == id { place = NR } END { print place + 0 }'
}

desktops() {
    [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }')" = "$1" ]
}

# The window manager takes events in order: once it has answered a request sent now (one
# desktop more, then as before), it has handled the click before it.
wm_caught_up() {
    local count
    count=$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }')
    wmctrl -n $((count + 1))
    wait_until "$WAIT" desktops $((count + 1)) || fail "the window manager did not add a desktop"
    wmctrl -n "$count"
    wait_until "$WAIT" desktops "$count" || fail "the window manager did not take the desktop away"
}

# 'x' is refused with "Diese Taste tut leider nicht!".
xdotool key x
box=$(wait_for_new_active "$TEST")
[ "$(title_of "$box")" = "$TITLE" ] || fail "box title is \"$(title_of "$box")\""

transient_for=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
[ "$transient_for" = "$(hex "$TEST")" ] || fail "the box is transient for \"$transient_for\", not the test window $(hex "$TEST")"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the box has a taskbar entry: $(xprop -id "$box" _NET_WM_STATE)"

# A click near the test window's bottom left corner, far from the box in the middle and from the
# buttons at the top.
geometry_of "$TEST"
xdotool mousemove $((X + 20)) $((Y + HEIGHT - 20)) click 1
wm_caught_up
[ "$(stacked_at "$TEST")" -gt 0 ] || fail "the test window is not in the stacking order: $(stacking)"
[ "$(stacked_at "$box")" -gt "$(stacked_at "$TEST")" ] || fail "the test window $(hex "$TEST") lies over the box $(hex "$box"): $(stacking)"
xdotool search --onlyvisible --name "^$TITLE\$" | grep -qx "$box" || fail "the box is no longer shown"

xdotool key Return
wait_for_active "$TEST"
wmctrl -i -c "$TEST"
expect_exit 0
echo "1 passed, 0 failed"
