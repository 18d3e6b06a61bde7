#!/usr/bin/env bash
# Runs a command on a private X display with a window manager, as the Win32 suites make real
# windows: display.sh COMMAND [ARG...]. Ends with the command's exit code.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../e2e/lib.sh"
start_display
status=0
"$@" || status=$?
exit "$status"
