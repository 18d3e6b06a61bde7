# The end of a session ends the program with exit code 0: SIGTERM, SIGHUP and SIGINT during the
# countdown, and SIGTERM with a message box open. Keys typed in one burst all reach the boxes
# they open, with none left open, and the key after them reaches the test window.
source "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=xcb
start_display

for signal in TERM HUP INT; do
    start_program
    wait_for_window "$TITLE" >/dev/null
    kill -s "$signal" "$APP_PID"
    expect_exit 0
    [ ! -s "$WORK/err" ] || fail "SIG$signal: the program complained"
done

ABOUT="Über Grübelcheck..."

start_and_pass_countdown
# Not under Wine: there a key still waiting in the queue while the window manager hands the
# focus on from a closing box can be lost. For that moment Wine makes the desktop its foreground
# window, and the key goes nowhere, which Windows never does. The rules for such keys are the
# layer's, tested in process: neutral.modality, and win32.keys with a burst in the queue.
if [ -z "${GRUEBELCHECK_WINE_DIR:-}" ]; then
    # The burst is typed while the program is held, as when it is busy: every key waits for
    # the test window before the first box opens. Typed while boxes open and close, a key could
    # come while the window manager hands the focus on (openbox takes it itself for that
    # moment), which no program ever sees. It ends with Alt+I: the about window opens only once
    # every key before it has been handled, and only over the test window, as a box left open
    # would take the key itself. The boxes come and go faster than the window manager follows,
    # so the wait is for the about window to show, not for the window manager's word.
    shown_by=$(xdotool getwindowpid "$TEST")
    kill -STOP "$shown_by"
    xdotool key --delay 0 x Return x Return x Return n Return Return alt+i
    kill -CONT "$shown_by"
    about=$(wait_for_window "$ABOUT")
    shown=$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | tr '\n' ' ')
    [ "$shown" = "$TEST " ] || fail "a message box is left open after the burst (shown: $shown)"
    xdotool mousemove --window "$about" 230 40 click 1
    wait_for_active "$TEST"
fi

xdotool key x
box=$(wait_for_new_active "$TEST")
kill -s TERM "$APP_PID"
expect_exit 0
echo "1 passed, 0 failed"
