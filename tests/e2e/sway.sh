# Shared by the end-to-end tests on Wayland: a private headless sway, and the real program on
# it, driven by a virtual keyboard (wtype) and watched through sway's window tree.
# sway refuses to run as root, so as root both run as an unprivileged user.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

PICTURE=$2
chmod 755 "$WORK"
# A copy the session's user can run wherever the build lies.
PROGRAM=$WORK/gruebelcheck
cp "$1" "$PROGRAM"
RUNTIME=$WORK/run
TITLE="Grübelcheck"

# Runs a command in the session: as the unprivileged user when root, with a clean environment.
# Started with & it is the command itself that runs in the background, for kill to reach.
SESSION=(env -i PATH=/usr/bin:/bin HOME="$RUNTIME" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$RUNTIME"
    WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$RUNTIME/sway.sock")
[ "$(id -u)" -ne 0 ] || SESSION=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${SESSION[@]}")
in_session() {
    "${SESSION[@]}" "$@"
}

# Starts sway with one 1024 x 768 output at the given scale. sway leaves a window's own frame
# standing only where it floats; tiled windows (the maximised test window) get sway's title bar
# unless the configuration, as here, asks for none.
start_sway() {
    local scale=$1
    mkdir -m 700 "$RUNTIME"
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$RUNTIME"
    cat >"$WORK/config" <<CONFIG
output HEADLESS-1 resolution 1024x768 scale $scale
default_border none
xwayland disable
CONFIG
    "${SESSION[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WORK/config" >"$WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_until 20 in_session swaymsg -t get_outputs || fail "sway did not start"
}

# The program, started as the session's user, on native Wayland.
start_program() {
    "${SESSION[@]}" QT_QPA_PLATFORM=wayland "$PROGRAM" >"$WORK/out" 2>"$WORK/err" &
    APP_PID=$!
}

# The program's windows as JSON lines: id, type (floating_con for a window attached to another
# or of fixed size), name, app_id, focused, rect (the container on the output) and geometry (the
# window's own surface), in logical pixels.
windows() {
    in_session swaymsg -t get_tree \
        | jq -c '.. | objects | select(.pid? != null) | {id, type, name, app_id, focused, rect, geometry}'
}

focused() {
    windows | jq -c 'select(.focused)'
}

# Waits until a window other than those given has the focus, and prints it.
wait_for_new_focused() {
    wait_for_new_window focused window_id "$@"
}

window_id() {
    jq -r '.id // empty' <<<"$1"
}

has_focus() {
    [ "$(focused | jq -r .id)" = "$1" ]
}

wait_for_focus() {
    wait_until 20 has_focus "$1" || fail "window $1 did not get the focus back"
}

field() {
    jq -r "$2" <<<"$1"
}

# Types keys as wtype takes them; the virtual keyboard has to exist a moment before it types.
type_keys() {
    in_session wtype -s 300 "$@"
}

expect_exit() {
    local expected=$1 seconds=$2
    wait_until "$seconds" sh -c "! kill -0 $APP_PID" || fail "the program did not end within ${seconds}s"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq "$expected" ] || fail "exit code $status, expected $expected"
}

# The start window with the focus, then the countdown, which a person simply waits out, and
# Enter: the test window has the focus. Sets START and TEST to the windows.
start_and_pass_countdown() {
    start_program
    START=$(wait_for_new_focused)
    [ "$(field "$START" .name)" = "$TITLE" ] || fail "start window: $START"
    sleep 12 # ten ticks of a coarse one-second timer, with room for a busy machine
    type_keys -k Return
    TEST=$(wait_for_new_focused "$(field "$START" .id)")
    [ "$(field "$TEST" .name)" = "$TITLE" ] || fail "test window: $TEST"
}
