# Three clicks on NEIN: two rounds of two boxes, then the last box, and the program ends.
source "$(dirname "$0")/lib.sh"
start_display
start_and_pass_countdown

answer_box() {
    local box
    box=$(wait_for_new_active "$TEST" "$@")
    [ "$(title_of "$box")" = "$TITLE" ] || fail "box title is \"$(title_of "$box")\""
    xdotool key Return
    echo "$box"
}

for round in 1 2; do
    xdotool mousemove --window "$TEST" 364 190 click 1
    first=$(answer_box)
    answer_box "$first" >/dev/null
    wait_for_active "$TEST"
done
xdotool mousemove --window "$TEST" 364 190 click 1
answer_box >/dev/null
expect_exit 0
echo "1 passed, 0 failed"
