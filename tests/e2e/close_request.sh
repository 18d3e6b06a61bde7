# The start window appears with its title; a close request from the window manager ends the
# program with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display
start_program
start=$(wait_for_window "$TITLE")
[ "$(title_of "$start")" = "$TITLE" ] || fail "title is \"$(title_of "$start")\""
# Centred on the 1024 x 768 screen, give or take the window manager's frame.
geometry_of "$start"
centre_x=$((X + WIDTH / 2)) centre_y=$((Y + HEIGHT / 2))
[ $((centre_x - 512)) -le 12 ] && [ $((512 - centre_x)) -le 12 ] || fail "not centred: x centre $centre_x"
[ $((centre_y - 384)) -le 16 ] && [ $((384 - centre_y)) -le 16 ] || fail "not centred: y centre $centre_y"
wmctrl -i -c "$start"
expect_exit 0
echo "1 passed, 0 failed"
