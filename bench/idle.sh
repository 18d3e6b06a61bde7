#!/usr/bin/env bash
# Idle CPU: the program's CPU time while it waits, during the countdown and in the test window.
# Usage: bench/idle.sh PROGRAM [SECONDS]
source "$(dirname "$0")/session.sh"
PROGRAM=$1
SECONDS_EACH=${2:-8}
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
"$PROGRAM" &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Grübelcheck$' >/dev/null
sleep 1
before=$(ticks "$pid")
sleep "$SECONDS_EACH"
after=$(ticks "$pid")
echo "countdown: $(( (after - before) * 1000 / hz )) ms CPU in ${SECONDS_EACH} s"
sleep 2
xdotool key Return
sleep 1
before=$(ticks "$pid")
sleep "$SECONDS_EACH"
after=$(ticks "$pid")
echo "test window, idle: $(( (after - before) * 1000 / hz )) ms CPU in ${SECONDS_EACH} s"
kill "$pid"
