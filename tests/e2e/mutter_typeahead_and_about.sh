# On mutter: keys typed ahead of the boxes they open, refused keys and NEIN among them, reach
# those boxes before they appear, and none is left open. Each burst is a key and the Return that
# answers its box, typed together before the box is there. A burst waits until the box before
# it has gone: a key that the compositor sends to a window the program has just closed is lost
# in the toolkit (Qt drops keys for a surface it has already destroyed), before the program
# could hear of it. Alt+I opens the about window, attached to
# the test window; mutter's own close key (Alt+F4) closes it and the test window has the focus
# again. (The about window closes on a click, but mutter moves a remote-desktop pointer only
# where a screen cast shows it.) Alt+B ends the program with 0.
# Arguments: the program, the picture tool, wlinput.
source "$(dirname "$0")/wayland.sh"
start_compositor mutter
start_and_pass_countdown
test_id=$(field "$TEST" .id)
only_the_test_window() {
    [ "$(windows | wc -l)" -eq 1 ] && has_focus "$test_id"
}
for key in x x x; do
    remote_keys "key $(keysym "$key")" "key $(keysym Return)"
    wait_until "$WAIT" only_the_test_window || fail "a message box is left open after $key Return: $(windows)"
done
# NEIN opens two boxes, one after the other: Return typed ahead answers the first, and the
# second waits for its own.
# Windows are counted as they are made: the second box is the second window after this.
made=$(grep -ac 'get_xdg_surface(new id xdg_surface' "$WORK/err" || true)
second_box_focused() {
    [ "$(focused | jq -r .id)" -gt $((made + 1)) ]
}
remote_keys "key $(keysym n)" "key $(keysym Return)"
wait_until "$WAIT" second_box_focused || fail "NEIN's second box did not get the focus: $(windows)"
type_keys Return
wait_until "$WAIT" only_the_test_window || fail "a message box is left open after NEIN: $(windows)"
# One NEIN so far: the next round still opens two boxes, not the last one.
type_keys n
first=$(wait_for_new_focused "$test_id")
type_keys Return
wait_for_new_focused "$test_id" "$(field "$first" .id)" >/dev/null
type_keys Return
wait_for_focus "$test_id"

type_keys alt+i
about=$(wait_for_new_focused "$test_id")
[ "$(field "$about" .name)" = "Über Grübelcheck..." ] || fail "about window: $about"
expect_attached "$about" "$TEST"
type_keys alt+F4
wait_for_focus "$test_id"
type_keys alt+b
expect_exit 0
echo "1 passed, 0 failed"
