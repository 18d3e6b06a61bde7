# A private X display with a window manager for the benchmarks that start the real program.
set -euo pipefail
export LC_ALL=C.UTF-8
WORK=$(mktemp -d)
XVFB_PID="" WM_PID=""
trap 'kill $WM_PID $XVFB_PID 2>/dev/null || true; rm -rf "$WORK"' EXIT
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
XVFB_PID=$!
until [ -s "$WORK/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$WORK/display")"
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.05; done
