# On weston (headless), which leaves every frame to the programs: the start window shows the
# program's own title bar with the caption and no minimise, maximise or close button. The end of
# the session ends the program within a few seconds, with exit code 0.
# Arguments: the program, the picture tool, wlinput.
source "$(dirname "$0")/wayland.sh"
start_compositor weston
start_program

# weston tells no one about its windows: take pictures until the title bar is in one.
shows_title_bar() {
    expect_running
    screenshot "$WORK/shot.png" || return 1
    QT_QPA_PLATFORM=offscreen "$PICTURE" frame "$WORK/shot.png" "$TITLE" 409 >"$WORK/found" 2>&1
}
wait_until "$WAIT" shows_title_bar || fail "$(sed "s/^FAIL: //" "$WORK/found")"
cat "$WORK/found"
kill -TERM "$APP_PID"
expect_exit 0
echo "1 passed, 0 failed"
