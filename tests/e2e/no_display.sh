# Without any display the program says so in one line and fails, without a core dump.
set -euo pipefail
PROGRAM=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" 2>"$err" >/dev/null || status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exit code 0 without a display" >&2; exit 1; }
[ "$status" -lt 128 ] || { echo "FAIL: ended by signal $((status - 128))" >&2; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: expected one line, got:" >&2; cat "$err" >&2; exit 1; }
grep -q "Anzeige" "$err" || { echo "FAIL: unclear message: $(cat "$err")" >&2; exit 1; }

# A display that cannot be opened: the same.
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$PROGRAM" 2>"$err" >/dev/null || status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "FAIL: exit code $status for a display that is not there" >&2; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: expected one line, got:" >&2; cat "$err" >&2; exit 1; }
echo "1 passed, 0 failed"
