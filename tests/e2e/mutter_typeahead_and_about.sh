# On mutter: keys typed in one burst, refused keys and NEIN among them, all reach the boxes they
# open before those appear, and none is left open. Alt+I opens the about window, attached to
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
burst=()
for key in x Return x Return x Return n Return Return; do burst+=("key $(keysym "$key")"); done
remote_keys "${burst[@]}"
wait_until 10 only_the_test_window || fail "a message box is left open after the burst: $(windows)"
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
expect_exit 0 10
echo "1 passed, 0 failed"
