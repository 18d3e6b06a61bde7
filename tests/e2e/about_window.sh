# Alt+I opens the about window, a click beside its labels closes it, Alt+B ends the program.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown
xdotool key alt+i
about=$(wait_for_new_active "$TEST")
[ "$(title_of "$about")" = "Über Grübelcheck..." ] || fail "about window title is \"$(title_of "$about")\""
xdotool mousemove --window "$about" 230 40 click 1
wait_for_active "$TEST"
xdotool key alt+b
expect_exit 0
echo "1 passed, 0 failed"
