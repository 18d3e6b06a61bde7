# Shared by the end-to-end tests on Wayland: a private headless compositor (sway, weston, KWin or
# mutter), the real program on it, input given through the compositor's own interfaces, and
# what the program's windows are.
# Arguments of every script: the program, the picture tool, the input client (wlinput, or
# "none" where it could not be built), then the script's own.
#
# What each compositor needs and offers is said once, in the "case" of each function below:
#   sway    runs as root only under protest: as root the session runs as nobody. Keys through
#           wtype, a pointer through wlinput (wlroots' virtual pointer); windows from its tree.
#   weston  keys and windows not used; screenshots with weston-screenshooter.
#   KWin    in a D-Bus session of its own; keys, a pointer and touch through wlinput (KWin's
#           fake input, offered only to a program that a desktop entry names). Its packaged
#           binary carries file capabilities, which a sandbox may refuse: a plain copy runs,
#           and it must be called kwin_wayland for KWin's own Qt platform plugin to load.
#   mutter  in a D-Bus session of its own; keys through its remote-desktop interface, which
#           only lives as long as one D-Bus connection (tests/support/remote_keys.py).
# KWin and mutter tell no other client about windows: there the program's own Wayland protocol
# log (WAYLAND_DEBUG) says which windows it has, their titles, sizes, parents and which one has
# the keyboard.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SUPPORT=$(cd "$E2E/../support" && pwd)

[ $# -ge 3 ] || { echo "usage: $0 PROGRAM PICTURE WLINPUT [ARGS...]" >&2; exit 2; }
PICTURE=$2
WLINPUT=$3
chmod 755 "$WORK"
# Copies the session's user can read and run wherever the checkout and the build lie (a home
# folder that only its owner may enter, say).
PROGRAM=$WORK/gruebelcheck
cp "$1" "$PROGRAM"
if [ "$WLINPUT" != none ]; then
    cp "$WLINPUT" "$WORK/wlinput"
    WLINPUT=$WORK/wlinput
fi
cp "$SUPPORT/remote_keys.py" "$WORK/remote_keys.py"
shift 3
RUNTIME=$WORK/run
mkdir -m 700 "$RUNTIME"
TITLE="Grübelcheck"
COMPOSITOR="" COMPOSITOR_PID="" BUS_PID="" INPUT_PID="" KEYS_PID=""
WIDTH=1024 HEIGHT=768

# The exit code that makes CTest report a test as skipped.
SKIP=77
skip() {
    echo "SKIPPED: $*" >&2
    exit $SKIP
}

# Runs a command in the session: as the unprivileged user when root, with a clean environment.
# What runs in the background starts as "${SESSION[@]}" COMMAND &, not through in_session, so
# that $! is the command itself (not a subshell around it), for kill and wait to reach.
SESSION=(env -i PATH=/usr/bin:/bin HOME="$RUNTIME" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$RUNTIME"
    XDG_DATA_HOME="$RUNTIME/share" XDG_CONFIG_HOME="$RUNTIME/config"
    WAYLAND_DISPLAY=wayland-gc SWAYSOCK="$RUNTIME/sway.sock" DBUS_SESSION_BUS_ADDRESS="unix:path=$RUNTIME/bus")
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$RUNTIME"
    SESSION=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${SESSION[@]}")
fi
in_session() {
    "${SESSION[@]}" "$@"
}

wayland_cleanup() {
    end_process "$APP_PID"
    exec 4>&- 5>&-
    end_process "$INPUT_PID"
    end_process "$KEYS_PID"
    end_process "$COMPOSITOR_PID"
    end_process "$BUS_PID"
    APP_PID="" INPUT_PID="" KEYS_PID="" COMPOSITOR_PID="" BUS_PID=""
    cleanup
}
trap wayland_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    tell_program_state
    [ ! -s "$WORK/err" ] || grep -av '^\[' "$WORK/err" | tail -n 20 | sed 's/^/program: /' >&2 || true
    for log in compositor input keys; do
        [ ! -s "$WORK/$log.log" ] || grep -av '^\s*$' "$WORK/$log.log" | tail -n 8 | sed "s/^/$log: /" >&2 || true
    done
    keep_logs
    exit 1
}

# A session bus of its own, for compositors that offer their interfaces there.
start_bus() {
    "${SESSION[@]}" dbus-daemon --session --nofork --address="unix:path=$RUNTIME/bus" >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
    wait_until "$WAIT" test -S "$RUNTIME/bus" || fail "the session bus did not start"
}

# Starts a compositor with one 1024 x 768 output: start_compositor sway|weston|kwin|mutter [SCALE]
# (the scale on sway only). A compositor that cannot run here skips the test, saying why.
start_compositor() {
    COMPOSITOR=$1
    local scale=${2:-1}
    case $COMPOSITOR in
    sway)
        # sway leaves a window's own frame standing only where it floats; tiled windows (the
        # maximised test window) get sway's title bar unless the configuration asks for none.
        cat >"$WORK/config" <<CONFIG
output HEADLESS-1 resolution 1024x768 scale $scale
default_border none
xwayland disable
CONFIG
        # The output in logical pixels; the scale may be fractional (1.5).
        WIDTH=$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 / s }')
        HEIGHT=$(awk -v s="$scale" 'BEGIN { printf "%d", 768 / s }')
        # sway takes the first free socket name; in a runtime folder of its own that is this.
        SESSION=("${SESSION[@]/#WAYLAND_DISPLAY=*/WAYLAND_DISPLAY=wayland-1}")
        "${SESSION[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
            sway -c "$WORK/config" >"$WORK/compositor.log" 2>&1 &
        ;;
    weston)
        # --debug lets weston-screenshooter take pictures.
        "${SESSION[@]}" weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-gc \
            --width=1024 --height=768 --idle-time=0 >"$WORK/compositor.log" 2>&1 &
        ;;
    kwin)
        command -v kwin_wayland >/dev/null || skip "KWin is not installed (kwin-wayland)"
        mkdir -p "$WORK/kwin" "$RUNTIME/share/applications"
        cp "$(command -v kwin_wayland)" "$WORK/kwin/kwin_wayland"
        if [ "$WLINPUT" != none ]; then
            printf '[Desktop Entry]\nType=Application\nName=wlinput\nExec=%s\nNoDisplay=true\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
                "$WLINPUT" >"$RUNTIME/share/applications/wlinput.desktop"
        fi
        [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$RUNTIME"
        start_bus
        # KWin 6.3 (Debian 13) finds no entry for wlinput in its application database, though
        # the entry is there: it lets any client have its restricted interfaces instead.
        local checks=()
        case $("$WORK/kwin/kwin_wayland" --version 2>/dev/null) in
        "kwin 5."*) ;;
        *) checks=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1) ;;
        esac
        "${SESSION[@]}" "${checks[@]}" KWIN_COMPOSE=Q "$WORK/kwin/kwin_wayland" --virtual --width 1024 --height 768 \
            --socket wayland-gc --no-lockscreen --no-global-shortcuts >"$WORK/compositor.log" 2>&1 &
        ;;
    mutter)
        command -v mutter >/dev/null || skip "mutter is not installed"
        start_bus
        "${SESSION[@]}" mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
            --wayland-display wayland-gc >"$WORK/compositor.log" 2>&1 &
        ;;
    *) fail "no compositor $COMPOSITOR" ;;
    esac
    COMPOSITOR_PID=$!
    if ! wait_until "$WAIT" compositor_ready; then
        kill -0 "$COMPOSITOR_PID" 2>/dev/null || [ "$COMPOSITOR" = sway ] || [ "$COMPOSITOR" = weston ] \
            || skip "$COMPOSITOR cannot run here: $(grep -av '^\s*$' "$WORK/compositor.log" | tail -n 3)"
        fail "$COMPOSITOR did not start"
    fi
    # The seat has a keyboard only once a client gave it one; without it no window hears of
    # the keyboard focus.
    case $COMPOSITOR in
    kwin) input ;;
    mutter) remote_keys ;;
    esac
}

compositor_ready() {
    kill -0 "$COMPOSITOR_PID" || return 1
    in_session sh -c 'test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"' || return 1
    case $COMPOSITOR in
    sway) in_session swaymsg -t get_outputs ;;
    esac
}

# The program, started as the session's user, on native Wayland. Its protocol log (in err,
# besides its own messages) tells about its windows where the compositor tells no one, and
# which parts of them it drew anew.
start_program() {
    "${SESSION[@]}" WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$PROGRAM" >"$WORK/out" 2>"$WORK/err" &
    APP_PID=$!
}

# The program's windows as JSON lines: id, name, focused, and where the compositor says so,
# type (sway: floating_con for a window attached to another or of fixed size), rect (the
# container on the output) and geometry (the window's own surface), in logical pixels; from
# the protocol log: parent (the id of the window it is attached to), maximized, and size, the
# last size the compositor asked for (0 x 0: the program's own choice).
windows() {
    case $COMPOSITOR in
    sway)
        in_session swaymsg -t get_tree \
            | jq -c '.. | objects | select(.pid? != null) | {id, type, name, app_id, focused, rect, geometry}'
        ;;
    *) awk -f "$E2E/wayland_windows.awk" "$WORK/err" ;;
    esac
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
    wait_until "$WAIT" has_focus "$1" || fail "window $1 did not get the focus back"
}

field() {
    jq -r "$2" <<<"$1"
}

# Keys as a person types them, one after the other: letters, Return, Escape, space, F4, and
# alt+X.
# KWin takes Linux key codes, mutter X keysyms, wtype key names.
type_keys() {
    local key
    for key in "$@"; do
        case $COMPOSITOR in
        sway)
            case $key in
            alt+*) in_session wtype -s 300 -M alt "${key#alt+}" -m alt ;;
            Return | Escape | space) in_session wtype -s 300 -k "$key" ;;
            *) in_session wtype -s 300 "$key" ;;
            esac
            ;;
        kwin)
            case $key in
            alt+*) input "down 56" "key $(key_code "${key#alt+}")" "up 56" ;;
            *) input "key $(key_code "$key")" ;;
            esac
            ;;
        mutter)
            case $key in
            alt+*) remote_keys "down 0xffe9" "key $(keysym "${key#alt+}")" "up 0xffe9" ;;
            *) remote_keys "key $(keysym "$key")" ;;
            esac
            ;;
        *) fail "no keys on $COMPOSITOR" ;;
        esac
    done
}

key_code() {
    case $1 in
    Return) echo 28 ;;
    Escape) echo 1 ;;
    space) echo 57 ;;
    F4) echo 62 ;;
    [a-z])
        # The rows of letters start at these codes.
        local row first before
        for row in 16:qwertyuiop 30:asdfghjkl 44:zxcvbnm; do
            first=${row%%:*} row=${row#*:}
            [[ $row == *$1* ]] || continue
            before=${row%%$1*}
            echo $((first + ${#before}))
        done
        ;;
    *) fail "no key code for $1" ;;
    esac
}

keysym() {
    case $1 in
    Return) echo 0xff0d ;;
    Escape) echo 0xff1b ;;
    space) echo 0x20 ;;
    F4) echo 0xffc1 ;;
    [a-z]) printf '0x%x\n' "'$1" ;;
    *) fail "no keysym for $1" ;;
    esac
}

# Sends lines to a long-running input client and waits until it answered the "sync" after
# them: everything before it has reached the compositor.
# Usage: send_to FD OUTFILE LINE...
send_to() {
    local fd=$1 out=$2
    shift 2
    local before
    before=$(grep -c '^ok$' "$out" || true)
    printf '%s\n' "$@" sync >&"$fd"
    wait_until "$WAIT" sh -c "[ \$(grep -c '^ok\$' '$out') -gt $before ]" || fail "the input client did not answer"
}

# The pointer (and on KWin keys and touch), through wlinput, started with the first command.
input() {
    if [ -z "$INPUT_PID" ]; then
        [ "$WLINPUT" != none ] || skip "wlinput could not be built (wayland-scanner, libwayland-dev, plasma-wayland-protocols)"
        mkfifo "$WORK/input"
        chmod 666 "$WORK/input"
        : >"$WORK/input.out"
        chmod 666 "$WORK/input.out"
        "${SESSION[@]}" "$WLINPUT" "$WIDTH" "$HEIGHT" <"$WORK/input" >"$WORK/input.out" 2>"$WORK/input.log" &
        INPUT_PID=$!
        exec 4>"$WORK/input"
    fi
    kill -0 "$INPUT_PID" 2>/dev/null || fail "the input client ended"
    send_to 4 "$WORK/input.out" "$@"
}

# Keys through mutter's remote desktop, one session for the whole test.
remote_keys() {
    if [ -z "$KEYS_PID" ]; then
        mkfifo "$WORK/keys"
        chmod 666 "$WORK/keys"
        : >"$WORK/keys.out"
        chmod 666 "$WORK/keys.out"
        "${SESSION[@]}" python3 "$WORK/remote_keys.py" <"$WORK/keys" >"$WORK/keys.out" 2>"$WORK/keys.log" &
        KEYS_PID=$!
        exec 5>"$WORK/keys"
    fi
    kill -0 "$KEYS_PID" 2>/dev/null || fail "the remote-desktop client ended"
    send_to 5 "$WORK/keys.out" "$@"
}

# The pointer to x,y on the output (logical pixels); a click there; a touch tap there. mutter
# takes relative movements only (remote_keys.py "move DX DY") from a place no one is told, and
# here a movement far past the output's edge did not stop the pointer at the edge: there is no
# absolute place to go to.
point_at() {
    [ "$COMPOSITOR" != mutter ] || fail "no absolute pointer on mutter"
    input "move $1 $2"
}
click_at() {
    point_at "$1" "$2"
    input press release
}
tap_at() {
    input "tap $1 $2"
}

# The program is still running.
expect_running() {
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
}

# The start window with the focus, then the countdown, which a person simply waits out, and
# Enter: the test window has the focus. Sets START and TEST to the windows.
start_and_pass_countdown() {
    start_program
    START=$(wait_for_new_focused)
    [ "$(field "$START" .name)" = "$TITLE" ] || fail "start window: $START"
    sleep 12 # ten ticks of a coarse one-second timer, with room for a busy machine
    type_keys Return
    TEST=$(wait_for_new_focused "$(field "$START" .id)")
    [ "$(field "$TEST" .name)" = "$TITLE" ] || fail "test window: $TEST"
}

# A picture of the whole output, where the compositor gives one: screenshot FILE.
screenshot() {
    case $COMPOSITOR in
    sway)
        in_session grim "$RUNTIME/shot.png" || return 1
        mv "$RUNTIME/shot.png" "$1"
        ;;
    weston)
        # It saves into the folder it runs in.
        rm -rf "$RUNTIME/shots"
        in_session mkdir "$RUNTIME/shots"
        (cd "$RUNTIME/shots" && in_session weston-screenshooter) >/dev/null 2>&1 || return 1
        mv "$RUNTIME"/shots/*.png "$1"
        ;;
    *) fail "no screenshots on $COMPOSITOR" ;;
    esac
}

# The test window covers the output: sway's tree says where it lies, elsewhere the size the
# compositor asked of it.
expect_covers_output() {
    local covered expected
    case $COMPOSITOR in
    sway) covered=$(field "$1" '"\(.rect.x),\(.rect.y) \(.rect.width)x\(.rect.height)"') expected="0,0 ${WIDTH}x$HEIGHT" ;;
    *) covered=$(field "$1" '"\(.size.width)x\(.size.height)"') expected="${WIDTH}x$HEIGHT" ;;
    esac
    [ "$covered" = "$expected" ] || fail "the test window covers $covered, not the output ($expected): $1"
}

# A message box or the about window is attached to the window that opened it, so that the
# compositor places it over that: sway floats it, elsewhere the program names its parent.
# Usage: expect_attached WINDOW OPENER
expect_attached() {
    case $COMPOSITOR in
    sway) [ "$(field "$1" .type)" = floating_con ] || fail "not attached, not floating: $1" ;;
    *) [ "$(field "$1" .parent)" = "$(field "$2" .id)" ] || fail "not attached to $(field "$2" .id): $1" ;;
    esac
}

# What the program drew anew since mark was called: the bounding box, "left top width height"
# in logical pixels of its windows' surfaces, of the parts it redrew that lie wholly within the
# box given (to leave out, say, a button lit up by the passing pointer). Empty when nothing.
# Usage: mark; ...; drawn_within LEFT TOP RIGHT BOTTOM SCALE
mark() {
    MARK=$(wc -l <"$WORK/err")
}
drawn_within() {
    tail -n +"$((MARK + 1))" "$WORK/err" | awk -v l="$1" -v t="$2" -v r="$3" -v b="$4" -v s="$5" '
        / -> wl_surface[@#][0-9]+\.damage(_buffer)?\(/ {
            f = index($0, "damage_buffer(") ? s : 1
            line = $0
            sub(/^[^(]*\(/, "", line)
            sub(/\).*$/, "", line)
            split(line, a, ", ")
            x0 = a[1] / f; y0 = a[2] / f; x1 = x0 + a[3] / f; y1 = y0 + a[4] / f
            if (x0 < l || y0 < t || x1 > r || y1 > b)
                next
            if (!n++ || x0 < L) L = x0
            if (n == 1 || y0 < T) T = y0
            if (n == 1 || x1 > R) R = x1
            if (n == 1 || y1 > B) B = y1
        }
        END { if (n) printf "%d %d %d %d\n", L, T, R - L, B - T }'
}
