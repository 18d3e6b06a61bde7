# The start window appears with its title; a close request from the window manager ends the
# program with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
start_program
start=$(wait_for_window "$TITLE")
[ "$(title_of "$start")" = "$TITLE" ] || fail "title is \"$(title_of "$start")\""
wmctrl -i -c "$start"
expect_exit 0 10
echo "1 passed, 0 failed"
