#!/usr/bin/env bash
# Start-up: milliseconds from launching the program to its start window on the screen.
# Usage: bench/startup.sh PROGRAM [RUNS]
source "$(dirname "$0")/session.sh"
PROGRAM=$1
RUNS=${2:-10}
times=()
for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$PROGRAM" &
    pid=$!
    # xdotool's own --sync looks only every half second; look every 5 ms instead.
    id=""
    until [ -n "$id" ]; do
        id=$(xdotool search --onlyvisible --name '^Grübelcheck$' 2>/dev/null | head -n1) || true
        [ -n "$id" ] || sleep 0.005
    done
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
    wmctrl -i -c "$id"
    wait "$pid"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to visible window: median ${sorted[$((RUNS / 2))]} ms, min ${sorted[0]} ms, max ${sorted[-1]} ms over $RUNS runs"
