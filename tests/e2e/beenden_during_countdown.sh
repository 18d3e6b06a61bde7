# "&Beenden" during the countdown ends the program before the test window can appear: clicked,
# and by its accelerator 'b', with Alt and without.
source "$(dirname "$0")/lib.sh"
start_display
for way in click key alt; do
    start_program
    start=$(wait_for_window "$TITLE")
    [ "$(title_of "$start")" = "$TITLE" ] || fail "title is \"$(title_of "$start")\""
    xdotool windowactivate --sync "$start"
    case $way in
    # The Beenden button sits at 208,192 (83 x 25) inside the panel's 2-pixel border.
    click) xdotool mousemove --window "$start" 250 206 click 1 ;;
    key) xdotool key b ;;
    alt) xdotool key alt+b ;;
    esac
    expect_exit 0
done
echo "1 passed, 0 failed"
