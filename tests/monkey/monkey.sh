#!/usr/bin/env bash
# The monkey: seeded random input to the real program under Xvfb and a window manager.
#
#   monkey.sh [--seeds "1 2 3"] [--seconds N] PROGRAM
#   monkey.sh [--seeds "1 2 3"] [--seconds N] --sanitized PROGRAM
#
# With --sanitized, PROGRAM is a sanitizer build; where there is none (PROGRAM empty or not
# built), the monkey says so and exits with 77, which CTest counts as skipped.
#
# Each seed starts the program afresh and, for its time, sends keys from a wide set (some with
# Alt or Ctrl), pointer moves, fast sweeps over the area the Ja button roams, and clicks
# anywhere, message boxes and the about window included. Odd seeds start during the countdown,
# even seeds wait it out. A run passes if the program ends by itself (Beenden, the third NEIN,
# Yes) or, when its time is up, window-manager close requests end it within seconds; either
# way with exit code 0, and, in a sanitizer build, with no report that names our sources.
# A failing run prints its seed: replay it with --seeds SEED.
set -euo pipefail

seeds="1 2 3 4 5 6 7 8"
seconds=45
wants_sanitizer=false
while [ $# -gt 0 ]; do
    case $1 in
    --seeds) seeds=$2 ;;
    --seconds) seconds=$2 ;;
    --sanitized) wants_sanitizer=true ;;
    *) break ;;
    esac
    [ "$1" = --sanitized ] && shift || shift 2
done
program=${1:-}
if $wants_sanitizer; then
    if [ -z "$program" ] || [ ! -x "$program" ]; then
        echo "monkey: SKIPPED: no sanitizer build of the program${program:+ at $program}." >&2
        echo "monkey: make one with: cmake --preset sanitizer && cmake --build --preset sanitizer," >&2
        echo "monkey: then configure this tree again: cmake --preset default (scripts/test does both)." >&2
        exit 77
    fi
    echo "monkey: the sanitizer build, $seconds s per seed"
else
    echo "monkey: $program, $seconds s per seed"
fi

here=$(cd "$(dirname "$0")" && pwd)
set -- "$program"
source "$here/../e2e/lib.sh"
export QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS="log_path=$WORK/sanitizer:detect_leaks=1"
export UBSAN_OPTIONS="log_path=$WORK/sanitizer:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
start_display

KEYS=({a..z} {A..Z} {0..9} space Return KP_Enter Escape Tab BackSpace Delete Left Right Up Down
    Home End Page_Up Page_Down F1 F2 F5 F10 period comma minus plus adiaeresis odiaeresis ssharp)
# The keys the windows answer to, given a third of the turns: most keys only draw a refusal.
ANSWERED=(Return Escape space n N m o b alt+i alt+b alt+j alt+n)

the_programs_windows() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true
}

key() {
    local k=${KEYS[RANDOM % ${#KEYS[@]}]}
    if ((SECONDS >= countdown_end && RANDOM % 3 == 0)); then
        k=${ANSWERED[RANDOM % ${#ANSWERED[@]}]}
    fi
    local modifier=$((RANDOM % 8))
    if [ $modifier -eq 0 ] && [[ $k =~ ^[a-z0-9]$ ]]; then
        k="alt+$k"
    elif [ $modifier -eq 1 ] && [[ $k =~ ^[a-z]$ ]]; then
        k="ctrl+$k"
    fi
    xdotool key --delay 0 "$k" 2>/dev/null || true
    ((keys += 1))
}

move() {
    xdotool mousemove $((RANDOM % 1024)) $((RANDOM % 768)) 2>/dev/null || true
    ((moves += 1))
}

# A fast sweep across the area the Ja button roams in the test window: one xdotool process,
# up to forty steps along a line.
sweep() {
    local x=$((RANDOM % 640)) y=$((40 + RANDOM % 440))
    local dx=$((RANDOM % 61 - 30)) dy=$((RANDOM % 41 - 20)) steps=$((10 + RANDOM % 31))
    local chain=()
    for ((i = 0; i < steps; i++)); do
        local px=$((x + i * dx)) py=$((y + i * dy))
        chain+=(mousemove $((px < 0 ? 0 : px)) $((py < 0 ? 0 : py)))
    done
    xdotool "${chain[@]}" 2>/dev/null || true
    ((sweeps += 1))
}

# A click anywhere on the screen, or, half the time, inside the active window (a message box,
# the about window, the test window), with the left button mostly.
click() {
    local button=1 x y
    case $((RANDOM % 10)) in
    0) button=3 ;;
    1) button=2 ;;
    esac
    local active
    active=$(active_window)
    if [ -n "$active" ] && ((RANDOM % 2)); then
        eval "$(xdotool getwindowgeometry --shell "$active" 2>/dev/null)" || return 0
        x=$((X + RANDOM % (WIDTH > 0 ? WIDTH : 1)))
        y=$((Y + RANDOM % (HEIGHT > 0 ? HEIGHT : 1)))
    else
        x=$((RANDOM % 1024)) y=$((RANDOM % 768))
    fi
    xdotool mousemove "$x" "$y" click "$button" 2>/dev/null || true
    ((clicks += 1))
}

# The test window has come once a window of the program other than the start window shows,
# whether or not the window manager has given it the focus yet.
test_window_came() {
    local window
    for window in $(the_programs_windows); do
        [ "$window" = "$start" ] || return 0
    done
    return 1
}

# For a failure's report: the program's windows and which one has the focus.
describe_windows() {
    local window
    echo "active window: $(active_window)" >&2
    for window in $(the_programs_windows); do
        echo "shown: $window \"$(title_of "$window" 2>/dev/null || true)\"" >&2
    done
}

program_runs() {
    kill -0 "$APP_PID" 2>/dev/null
}

# Close requests from the window manager to every window of the program, until it ends.
close_everything() {
    local deadline=$((SECONDS + 20))
    while program_runs; do
        [ $SECONDS -lt $deadline ] || return 1
        for window in $(the_programs_windows); do
            wmctrl -i -c "$window" 2>/dev/null || true
        done
        wait_until 1 sh -c "! kill -0 $APP_PID" || true
    done
}

# Reports of the sanitizers that name our sources.
our_reports() {
    local reports=("$WORK"/sanitizer.*)
    [ -e "${reports[0]}" ] || return 1
    grep -lE "/(platform|windows|app)/[A-Za-z]+\.(cpp|h):" "${reports[@]}"
}

failed=()
for seed in $seeds; do
    RANDOM=$seed
    keys=0 moves=0 sweeps=0 clicks=0
    rm -f "$WORK"/sanitizer.*
    start_program
    start=$(wait_for_window "$TITLE")
    xdotool windowactivate --sync "$start" 2>/dev/null || true
    phase="from the countdown on"
    countdown_end=$((SECONDS + 10))
    if ((seed % 2 == 0)); then
        # Wait the countdown out: the OK button's accelerator does nothing until it is enabled.
        phase="after the countdown"
        deadline=$((SECONDS + 30))
        until test_window_came; do
            if [ $SECONDS -ge $deadline ]; then
                describe_windows
                fail "seed $seed: the test window did not come"
            fi
            # The key goes to the start window: a busy window manager may not have given it the
            # focus yet, or have taken it for a moment.
            is_active "$start" || xdotool windowactivate --sync "$start" 2>/dev/null || true
            xdotool key o 2>/dev/null || true
            wait_until 1 test_window_came || true
        done
    fi

    begin=$SECONDS
    while program_runs && [ $((SECONDS - begin)) -lt "$seconds" ]; do
        case $((RANDOM % 20)) in
        [0-8]) key ;;
        9 | 10 | 11) move ;;
        12 | 13 | 14) sweep ;;
        *) click ;;
        esac
    done

    ending="ended by itself after $((SECONDS - begin)) s"
    if program_runs; then
        ending="closed by the window manager"
        close_everything || {
            failed+=("$seed")
            echo "seed $seed: FAIL, the program did not end on close requests" >&2
            kill -9 "$APP_PID" 2>/dev/null || true
            wait "$APP_PID" 2>/dev/null || true
            APP_PID=""
            continue
        }
    fi
    status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    summary="seed $seed ($phase): $((keys + moves + sweeps + clicks)) actions ($keys keys, $moves moves, $sweeps sweeps, $clicks clicks), $ending, exit code $status"
    if reports=$(our_reports); then
        failed+=("$seed")
        echo "$summary: FAIL, sanitizer reports in our code:" >&2
        cat $reports >&2
    elif [ "$status" -ne 0 ]; then
        failed+=("$seed")
        echo "$summary: FAIL" >&2
        sed 's/^/program: /' "$WORK/err" >&2
        cat "$WORK"/sanitizer.* 2>/dev/null | head -n 40 >&2 || true
    else
        echo "$summary: passed"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "monkey: failing seeds: ${failed[*]} (replay with --seeds \"${failed[*]}\")" >&2
    exit 1
fi
echo "monkey: all seeds passed"
