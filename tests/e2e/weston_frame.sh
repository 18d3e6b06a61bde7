# On weston (headless), which leaves every frame to the programs: the start window shows the
# program's own title bar with the caption and no minimise, maximise or close button.
# Arguments: the program, the picture tool.
set -euo pipefail
export LC_ALL=C.UTF-8
PROGRAM=$1
PICTURE=$2
WORK=$(mktemp -d)
WESTON_PID="" APP_PID=""
cleanup() {
    for pid in $APP_PID $WESTON_PID; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$WORK/err" ] && sed 's/^/program: /' "$WORK/err" >&2
    exit 1
}

mkdir -m 700 "$WORK/run" "$WORK/shots"
SESSION=(env -i PATH=/usr/bin:/bin HOME="$WORK" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$WORK/run" WAYLAND_DISPLAY=wayland-gc)
# --debug lets weston-screenshooter take pictures.
"${SESSION[@]}" weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-gc \
    --width=1024 --height=768 --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
deadline=$((SECONDS + 20))
until [ -S "$WORK/run/wayland-gc" ]; do
    [ $SECONDS -lt $deadline ] || fail "weston did not start"
    sleep 0.1
done
"${SESSION[@]}" QT_QPA_PLATFORM=wayland "$PROGRAM" >"$WORK/out" 2>"$WORK/err" &
APP_PID=$!

# weston tells no one about its windows: take pictures until the title bar is in one.
shows_title_bar() {
    kill -0 "$APP_PID" || fail "the program ended"
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && "${SESSION[@]}" weston-screenshooter) >/dev/null 2>&1 || return 1
    QT_QPA_PLATFORM=offscreen "$PICTURE" frame "$WORK"/shots/*.png "Grübelcheck" 409 >"$WORK/found" 2>&1
}
deadline=$((SECONDS + 30))
until shows_title_bar; do
    [ $SECONDS -lt $deadline ] || fail "$(cat "$WORK/found")"
    sleep 0.5
done
cat "$WORK/found"
echo "1 passed, 0 failed"
