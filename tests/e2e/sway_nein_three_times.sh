# On sway: through the countdown to the test window, which covers the output; three times 'n'
# with every box answered by Enter, and the program ends with 0.
source "$(dirname "$0")/sway.sh"
start_sway 1
start_and_pass_countdown
covered=$(field "$TEST" '"\(.rect.x),\(.rect.y) \(.rect.width)x\(.rect.height)"')
[ "$covered" = "0,0 1024x768" ] || fail "the test window covers $covered, not the output"

test_id=$(field "$TEST" .id)
answer_box() {
    local box
    box=$(wait_for_new_focused "$test_id" "$@")
    [ "$(field "$box" '"\(.type) \(.name)"')" = "floating_con $TITLE" ] || fail "box: $box"
    type_keys -k Return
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
expect_exit 0 10
echo "1 passed, 0 failed"
