# The keyboard journey on a Wayland compositor (sway, kwin or mutter): through the countdown to
# the test window, which covers the output; three times 'n' with every box answered by Enter,
# each box attached to the test window, and the program ends with 0.
# Arguments: the program, the picture tool, wlinput, the compositor.
source "$(dirname "$0")/wayland.sh"
start_compositor "$1"
start_and_pass_countdown
expect_covers_output "$TEST"

test_id=$(field "$TEST" .id)
answer_box() {
    local box
    box=$(wait_for_new_focused "$test_id" "$@")
    [ "$(field "$box" .name)" = "$TITLE" ] || fail "box: $box"
    expect_attached "$box" "$TEST"
    type_keys Return
    field "$box" .id
}
for round in 1 2; do
    type_keys n
    first=$(answer_box)
    answer_box "$first" >/dev/null
    wait_for_focus "$test_id"
done
type_keys n
answer_box >/dev/null
expect_exit 0
echo "1 passed, 0 failed"
