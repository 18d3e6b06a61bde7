# The end of a session ends the program with exit code 0: SIGTERM, SIGHUP and SIGINT during the
# countdown, and SIGTERM with a message box open. Keys typed in one burst all reach the boxes
# they open, with none left open.
source "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=xcb
start_display

for signal in TERM HUP INT; do
    start_program
    wait_for_window "$TITLE" >/dev/null
    kill -s "$signal" "$APP_PID"
    expect_exit 0 10
    [ ! -s "$WORK/err" ] || fail "SIG$signal: the program complained"
done

visible_windows() {
    xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | wc -l
}
only_the_test_window() {
    [ "$(visible_windows)" -eq 1 ] && is_active "$TEST"
}
only_the_test_window_shows() {
    [ "$(visible_windows)" -eq 1 ] && xdotool search --onlyvisible --name "^$TITLE\$" | grep -qx "$TEST"
}

start_and_pass_countdown
# The burst is typed while the program is held, as when it is busy: every key waits for the test
# window before the first box opens. Typed while boxes open and close, a key could come while
# the window manager hands the focus on (openbox takes it itself for that moment), which no
# program ever sees.
shown_by=$(xdotool getwindowpid "$TEST")
kill -STOP "$shown_by"
xdotool key --delay 0 x Return x Return x Return n Return Return
kill -CONT "$shown_by"
if [ -n "${GRUEBELCHECK_WINE_DIR:-}" ]; then
    # Under Wine the boxes, each answered a moment after it opens, come and go faster than the
    # window manager follows: Wine 10 may leave the focus with the window manager, which still
    # names a long-gone box as active. The program gives the activation back to the test window
    # after each box (the in-process suite win32.owners checks it). Here, once no box shows, the
    # test window is given the focus back through the window manager, as a person would click it.
    wait_until "$WAIT" only_the_test_window_shows || fail "a message box is left open after the burst"
    xdotool windowactivate --sync "$TEST"
fi
wait_until "$WAIT" only_the_test_window || fail "a message box is left open after the burst"

xdotool key x
box=$(wait_for_new_active "$TEST")
kill -s TERM "$APP_PID"
expect_exit 0 10
echo "1 passed, 0 failed"
