# A German keyboard, typed into the test window on a German X layout: an umlaut, ß, AltGr's '@'
# and '€', a dead key with a letter (^ then e: ê), and the dead keys with Space (^, ´ and `,
# the way a German types these). Each types one character, and each character opens one box
# "Diese Taste tut leider nicht!". That no second box follows shows Alt+I: the about window
# opens next, not another box.
source "$(dirname "$0")/lib.sh"
start_display
# Set before the program starts: Wine reads the layout once, at its start.
setxkbmap -layout de || fail "no German X layout (setxkbmap)"
start_and_pass_countdown

# Types the keys, answers the box they open, and checks that Alt+I opens the about window then.
one_box() {
    echo "typing: $*" >&2
    xdotool key "$@"
    local box about
    box=$(wait_for_new_active "$TEST")
    [ "$(title_of "$box")" = "$TITLE" ] || fail "\"$*\": a window \"$(title_of "$box")\" instead of a box"
    xdotool key Return
    wait_for_active "$TEST"
    xdotool key alt+i
    about=$(wait_for_new_active "$TEST" "$box")
    [ "$(title_of "$about")" = "Über Grübelcheck..." ] || fail "\"$*\" opened a second box"
    xdotool mousemove --window "$about" 230 40 click 1
    wait_for_active "$TEST"
}

# The keys by their place on the German layout: AltGr is the right Alt (ISO_Level3_Shift), the
# dead circumflex the key left of 1, the dead acute (with Shift the grave) the one left of
# Backspace.
one_box adiaeresis
one_box ssharp
one_box ISO_Level3_Shift+q
one_box ISO_Level3_Shift+e
one_box dead_circumflex e
one_box dead_circumflex space
one_box dead_acute space
one_box shift+dead_acute space
echo "1 passed, 0 failed"
