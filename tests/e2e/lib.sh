# Shared by the end-to-end tests: a private X display with a window manager, and the real
# program started on it and driven as a person would, with xdotool.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# The program runs on the X display started here, whatever platform the caller's environment
# chooses.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

PROGRAM=$1
TITLE="Grübelcheck"

start_display() {
    exec 3>"$WORK/display"
    # -noreset: by default the server starts afresh whenever its last client leaves, and a
    # client that comes in meanwhile (the window manager, just after the first look at the
    # root window) is turned away or left half set up.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until "$WAIT" test -s "$WORK/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    # Its debug log only where a failure's logs are kept.
    openbox --sm-disable ${E2E_LOGS:+--debug} >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until "$WAIT" wm_ready || fail "the window manager did not start"
    # Its name is on the root window while it still starts up. A window mapped then may be taken
    # in and left unmanaged until some other event wakes the window manager (openbox reads the
    # request during its start and then sleeps). It has started once it answers a request: it
    # moves to the second desktop, asked again until it does, and back.
    wait_until "$WAIT" wm_answers || fail "the window manager did not answer"
    wmctrl -s 0
    wait_until "$WAIT" on_desktop 0 || fail "the window manager did not go back to the first desktop"
}

on_desktop() {
    [ "$(xprop -root _NET_CURRENT_DESKTOP | awk '{ print $NF }')" = "$1" ]
}

wm_answers() {
    wmctrl -s 1 && on_desktop 1
}

# For a failure's logs: every window, whether the window manager has taken it in, and where.
describe_display() {
    xwininfo -root -tree
    xprop -root
    echo "input focus: $(xdotool getwindowfocus -f 2>&1)"
}

wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

start_program() {
    "$PROGRAM" >"$WORK/out" 2>"$WORK/err" &
    APP_PID=$!
}

# The id of the first visible window with exactly this title.
window_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}

has_window() {
    [ -n "$(window_named "$1")" ]
}

wait_for_window() {
    wait_until "$WAIT" has_window "$1" || fail "no window \"$1\" appeared"
    window_named "$1"
}

active_window() {
    xdotool getactivewindow 2>/dev/null || true
}

title_of() {
    xdotool getwindowname "$1"
}

# Waits until the active window is another one than those given, and prints its id.
wait_for_new_active() {
    wait_for_new_window active_window echo "$@"
}

is_active() {
    [ "$(active_window)" = "$1" ]
}

wait_for_active() {
    wait_until "$WAIT" is_active "$1" || fail "window $1 did not become active again"
}

# Client-area geometry of a window on the screen: sets X, Y, WIDTH, HEIGHT.
geometry_of() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# The start window, active; its countdown takes ten seconds, which a person simply waits out.
start_and_pass_countdown() {
    start_program
    START=$(wait_for_window "$TITLE")
    [ "$(title_of "$START")" = "$TITLE" ] || fail "start window title is \"$(title_of "$START")\""
    xdotool windowactivate --sync "$START"
    sleep 12 # ten ticks of a coarse one-second timer, with room for a busy machine
    xdotool key Return
    TEST=$(wait_for_new_active "$START")
    [ "$(title_of "$TEST")" = "$TITLE" ] || fail "test window title is \"$(title_of "$TEST")\""
}
