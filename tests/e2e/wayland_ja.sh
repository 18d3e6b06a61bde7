# Ja and a real pointer on Wayland (sway's virtual pointer, KWin's fake input). Nothing said
# where Ja stands: it moves as the test window's rules say, 29 to the right and 23 down for
# every movement over it, and what the program draws anew shows where it went.
#   approaches  Ja entered from each of its sides and corners; the pointer rests there, then
#               clicks. From the lower-right corner the pointer still lies on Ja after its jump,
#               so Ja must jump once more on its own. No click presses Ja.
#   seeded N    N moves, rests and clicks over the window away from NEIN, half of them onto Ja:
#               Ja ends where the rules say, and no click pressed it.
#   touch       (KWin) a tap at Ja's centre moves Ja before the press lands, and opens no
#               question; then 'm' and Enter answer the question, so the path is live.
# After each journey: no question was opened, and the program runs on until the session ends.
# Arguments: the program, the picture tool, wlinput, the compositor, its scale, the journey.
source "$(dirname "$0")/wayland.sh"
scale=$2
start_compositor "$1" "$scale"
journey=$3
start_and_pass_countdown
expect_covers_output "$TEST"
# The test window lies at the output's origin: its surface's pixels are the output's.
[ "$COMPOSITOR" != sway ] || [ "$(field "$TEST" '"\(.rect.x),\(.rect.y)"')" = 0,0 ] || fail "test window: $TEST"

# Ja's place in the test window's client area, and the client area's top on the output.
ja_x=24 ja_y=72 top=""
jump() {
    ja_x=$((ja_x + 29)) ja_y=$((ja_y + 23))
    [ $ja_y -le 400 ] || ja_y=51
    [ $ja_x -le 600 ] || ja_x=10
}
# Whether a point of the output lies on Ja, or on NEIN (248, 90, 233 x 151).
on_ja() {
    [ "$1" -ge $ja_x ] && [ "$1" -lt $((ja_x + 33)) ] && [ "$2" -ge $((top + ja_y)) ] && [ "$2" -lt $((top + ja_y + 33)) ]
}
on_nein() {
    [ "$1" -ge 248 ] && [ "$1" -lt 481 ] && [ "$2" -ge $((top + 90)) ] && [ "$2" -lt $((top + 241)) ]
}

# Moves the pointer to x,y, where it rests; Ja jumps while the pointer lies on it, and the
# program must draw it so: old place to new, and nothing else near.
move_and_expect() {
    local x=$1 y=$2 what=$3
    local left=$ja_x up=$((top + ja_y)) jumps=0
    while on_ja "$x" "$y"; do
        jump
        jumps=$((jumps + 1))
    done
    mark
    point_at "$x" "$y"
    [ $jumps -gt 0 ] || return 0
    # Where Ja was and where it is: one box while it goes right and down.
    local expected
    expected="$left $up $((ja_x + 33 - left)) $((top + ja_y + 33 - up))"
    [ $ja_x -gt $left ] && [ $((top + ja_y)) -gt $up ] || expected=""
    local near=(0 $((up - 40)) $((ja_x + 90)) $((top + ja_y + 90)) "$scale")
    if [ -n "$expected" ]; then
        wait_until "$WAIT" drawn_is "$expected" "${near[@]}" \
            || fail "$what: Ja drew $(drawn_within "${near[@]}") anew, not $expected ($jumps jumps)"
    fi
}

# Usage: drawn_is BOX LEFT TOP RIGHT BOTTOM SCALE
drawn_is() {
    [ "$(drawn_within "${@:2}")" = "$1" ]
}
drawn_is_not() {
    [ "$(drawn_within "${@:2}")" != "$1" ]
}

click() {
    input press release
}

# The first movement over Ja finds the client area's top: Ja is drawn anew from its place.
# The pointer comes from elsewhere in the window, so that it moves onto Ja rather than enters.
calibrate() {
    point_at 200 300
    mark
    point_at 40 125
    local box
    wait_until "$WAIT" drawn_is_not "" 0 40 200 250 "$scale" || fail "Ja did not move when the pointer came over it"
    box=$(drawn_within 0 40 200 250 "$scale")
    read -r _ top _ _ <<<"$box"
    top=$((top - ja_y))
    [ "$box" = "24 $((top + 72)) 62 56" ] || fail "the first jump drew $box"
    jump
}

# Nothing opened: a refused key opens its box on the test window, the only other window, and
# Enter brings the test window back.
expect_no_question() {
    expect_running
    type_keys x
    local box
    box=$(wait_for_new_focused "$(field "$TEST" .id)")
    [ "$(windows | wc -l)" -eq 2 ] || fail "more windows than the test window and one box: $(windows)"
    type_keys Return
    wait_for_focus "$(field "$TEST" .id)"
    expect_running
}

calibrate
case $journey in
approaches)
    # Pictures show the pointer too: it stands aside for them.
    aside="$((WIDTH - 20)) $((HEIGHT - 20))"
    if [ "$COMPOSITOR" = sway ]; then
        point_at $aside
        screenshot "$WORK/before.png"
    fi
    first_x=$ja_x first_y=$((top + ja_y))
    # Each approach from 6 pixels outside to Ja's outermost pixel on that side or corner.
    for side in lower-right upper-right top left bottom right upper-left lower-left; do
        x0=$ja_x y0=$((top + ja_y)) x1=$((ja_x + 32)) y1=$((top + ja_y + 32))
        xm=$((ja_x + 16)) ym=$((top + ja_y + 16))
        case $side in
        lower-right) from="$((x1 + 6)) $((y1 + 6))" to="$x1 $y1" ;;
        upper-right) from="$((x1 + 6)) $((y0 - 6))" to="$x1 $y0" ;;
        top) from="$xm $((y0 - 6))" to="$xm $y0" ;;
        left) from="$((x0 - 6)) $ym" to="$x0 $ym" ;;
        bottom) from="$xm $((y1 + 6))" to="$xm $y1" ;;
        right) from="$((x1 + 6)) $ym" to="$x1 $ym" ;;
        upper-left) from="$((x0 - 6)) $((y0 - 6))" to="$x0 $y0" ;;
        lower-left) from="$((x0 - 6)) $((y1 + 6))" to="$x0 $y1" ;;
        esac
        point_at $from
        move_and_expect $to "entered from the $side"
        on_nein $to && fail "the test would click NEIN at $to"
        click
    done
    if [ "$COMPOSITOR" = sway ]; then
        # And the pictures before and after: Ja left its place for the one the rules say.
        point_at $aside
        screenshot "$WORK/after.png"
        moved=$(QT_QPA_PLATFORM=offscreen "$PICTURE" diff "$WORK/before.png" "$WORK/after.png")
        expected="$((first_x * scale)) $((first_y * scale)) $(((ja_x + 33 - first_x) * scale)) $(((top + ja_y + 33 - first_y) * scale))"
        [ "$moved" = "$expected" ] || fail "the screenshots differ at $moved, not $expected: Ja is not where it should be"
    fi
    ;;
seeded)
    seed=${4:-15}
    RANDOM=$seed
    for step in $(seq 1 "${5:-30}"); do
        if [ $((RANDOM % 2)) -eq 0 ]; then
            x=$((ja_x + RANDOM % 33)) y=$((top + ja_y + RANDOM % 33))
        else
            x=$((RANDOM % 240)) y=$((top + 45 + RANDOM % 300))
        fi
        on_nein $x $y && continue
        move_and_expect $x $y "seed $seed, step $step"
        click
    done
    ;;
touch)
    point_at 700 600
    # The first touch gives the seat its touch device; Qt may miss that one.
    tap_at 700 600
    mark
    x=$((ja_x + 16)) y=$((top + ja_y + 16))
    left=$ja_x up=$((top + ja_y))
    tap_at $x $y
    jump
    wait_until "$WAIT" drawn_is "$left $up 62 56" 0 $((up - 40)) 300 $((up + 120)) 1 \
        || fail "the tap at $x,$y: Ja drew $(drawn_within 0 $((up - 40)) 300 $((up + 120)) 1) anew, not $left $up 62 56"
    expect_no_question
    # The control: the question is still there to be had.
    type_keys m Return
    question=$(wait_for_new_focused "$(field "$TEST" .id)")
    type_keys Return
    expect_exit 0
    echo "1 passed, 0 failed"
    exit 0
    ;;
*) fail "no journey $journey" ;;
esac
expect_no_question
# The session ends: the program ends with 0. (Keys right after a box closed are the keyboard
# journey's business; here the pointer's.)
kill -s TERM "$APP_PID"
expect_exit 0
echo "1 passed, 0 failed"
