# What every end-to-end script needs, whichever display it drives: a work folder that goes away
# with the processes started into it, failures reported with what the program and the display
# server said, and waiting on a condition with a deadline.
set -euo pipefail
export LC_ALL=C.UTF-8

WORK=$(mktemp -d)
# How long a wait for a server, a client or a window goes on before the test fails: long, as a
# busy machine may take its time, and only a failing test waits it out.
WAIT=60
APP_PID="" WM_PID="" XVFB_PID="" SWAY_PID="" WESTON_PID=""

# Ends a process started here and waits until it has gone, KILL after ten seconds: nothing
# outlives the test.
end_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    wait_until 10 sh -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    for pid in $APP_PID $WM_PID $XVFB_PID $SWAY_PID $WESTON_PID; do
        end_process "$pid"
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# Says whether the program still runs or how it ended, for a failure's report.
tell_program_state() {
    [ -n "$APP_PID" ] || return 0
    if kill -0 "$APP_PID" 2>/dev/null; then
        echo "the program is still running" >&2
    else
        local status=0
        wait "$APP_PID" 2>/dev/null || status=$?
        APP_PID=""
        # 127: asked from a subshell, which cannot wait for it.
        [ "$status" -eq 127 ] && echo "the program has ended" >&2 || echo "the program has ended, exit code $status" >&2
    fi
}

fail() {
    echo "FAIL: $*" >&2
    tell_program_state
    [ -s "$WORK/err" ] && sed 's/^/program: /' "$WORK/err" >&2
    for server in sway weston; do
        [ -s "$WORK/$server.log" ] && grep -v '^\s*$' "$WORK/$server.log" | tail -n 5 | sed "s/^/$server: /" >&2
    done
    keep_logs
    exit 1
}

# E2E_LOGS=DIR keeps the whole logs of a failed test in a folder of its own there, with what the
# display showed at that moment (describe_display, where the script's display offers one).
keep_logs() {
    [ -n "${E2E_LOGS:-}" ] || return 0
    local dir="$E2E_LOGS/$(basename "$0" .sh)-$$"
    mkdir -p "$dir"
    ! declare -F describe_display >/dev/null || describe_display >"$dir/display.txt" 2>&1 || true
    cp "$WORK"/*.log "$WORK"/*.out "$WORK/out" "$WORK/err" "$dir/" 2>/dev/null || true
}

# Waits until a command succeeds, up to a number of seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Waits until CURRENT prints a window other than the ids given, and prints it; ID_OF reads the
# id from what CURRENT printed. Usage: wait_for_new_window CURRENT ID_OF [ID...]
wait_for_new_window() {
    local current=$1 id_of=$2
    shift 2
    local window id
    local deadline=$((SECONDS + WAIT))
    while :; do
        window=$($current)
        id=$($id_of "$window")
        if [ -n "$id" ] && ! printf '%s\n' "$@" | grep -qx "$id"; then
            echo "$window"
            return 0
        fi
        [ $SECONDS -lt $deadline ] || fail "no new window got the focus"
        sleep 0.1
    done
}

# Waits for the program to end by itself, as long as any wait here (a program under Wine ends
# with its Wine session, which takes its time on a busy machine), and checks its exit code.
# Usage: expect_exit CODE
expect_exit() {
    local expected=$1
    wait_until "$WAIT" sh -c "! kill -0 $APP_PID" || fail "the program did not end within ${WAIT}s"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq "$expected" ] || fail "exit code $status, expected $expected"
}
