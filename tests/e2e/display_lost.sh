# The display goes away while the program runs: one line of the program's own on stderr and
# exit code 1, without a core dump.
source "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=xcb
start_display
start_program
wait_for_window "$TITLE" >/dev/null
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
expect_exit 1
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "expected one line on stderr"
grep -q "gruebelcheck: .*Anzeige" "$WORK/err" || fail "unclear message: $(cat "$WORK/err")"
echo "1 passed, 0 failed"
