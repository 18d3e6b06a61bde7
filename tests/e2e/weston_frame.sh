# On weston (headless), which leaves every frame to the programs: the start window shows the
# program's own title bar with the caption and no minimise, maximise or close button.
# Arguments: the program, the picture tool.
source "$(dirname "$0")/harness.sh"
PROGRAM=$1
PICTURE=$2

mkdir -m 700 "$WORK/run" "$WORK/shots"
SESSION=(env -i PATH=/usr/bin:/bin HOME="$WORK" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$WORK/run" WAYLAND_DISPLAY=wayland-gc)
# --debug lets weston-screenshooter take pictures.
"${SESSION[@]}" weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-gc \
    --width=1024 --height=768 --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
wait_until 20 test -S "$WORK/run/wayland-gc" || fail "weston did not start"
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
