# Dead keys on Wayland (sway): the dead circumflex, acute and grave, each followed by Space,
# type the accent itself, as a German types '^', '´' and '`'; the dead circumflex with e types
# ê. Each opens one box; Alt+I then opens the about window, not a second box. wtype types the
# keysyms with a keymap of its own, as a German layout has them on its keys.
source "$(dirname "$0")/wayland.sh"
start_compositor sway
start_and_pass_countdown
test_id=$(field "$TEST" .id)

one_box() {
    echo "typing: $*" >&2
    local key keys=() box about
    for key in "$@"; do
        keys+=(-k "$key")
    done
    in_session wtype -s 300 "${keys[@]}"
    box=$(wait_for_new_focused "$test_id")
    [ "$(field "$box" .name)" = "$TITLE" ] || fail "\"$*\": a window instead of a box: $box"
    type_keys Return
    wait_for_focus "$test_id"
    type_keys alt+i
    about=$(wait_for_new_focused "$test_id" "$(field "$box" .id)")
    [ "$(field "$about" .name)" = "Über Grübelcheck..." ] || fail "\"$*\" opened a second box: $about"
    in_session swaymsg "[con_id=$(field "$about" .id)] kill" >/dev/null
    wait_for_focus "$test_id"
}

one_box dead_circumflex space
one_box dead_acute space
one_box dead_grave space
one_box dead_circumflex e
echo "1 passed, 0 failed"
