# NEIN clicked with a real pointer on Wayland, three times: two rounds of two boxes, answered
# by Enter, then the last box, and the program ends with 0.
# Arguments: the program, the picture tool, wlinput, the compositor.
source "$(dirname "$0")/wayland.sh"
start_compositor "$1"
start_and_pass_countdown
test_id=$(field "$TEST" .id)
answer_box() {
    local box
    box=$(wait_for_new_focused "$test_id" "$@")
    [ "$(field "$box" .name)" = "$TITLE" ] || fail "box: $box"
    type_keys Return
    field "$box" .id
}
# NEIN's middle, below the title bar and menu bar, whatever their height within reason: NEIN
# spans 151 pixels from 90 below the menu bar.
for round in 1 2; do
    click_at 364 199
    first=$(answer_box)
    answer_box "$first" >/dev/null
    wait_for_focus "$test_id"
done
click_at 364 199
answer_box >/dev/null
expect_exit 0
echo "1 passed, 0 failed"
