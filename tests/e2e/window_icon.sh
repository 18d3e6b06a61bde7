# Where desktops find the program's icon. Task bars and window switchers read it from the window
# (_NET_WM_ICON on X11), which carries 16, 32 and 48 px, each a visible picture, and nothing
# larger; their pixels are the pictures' own, as plain Qt reads them from the picture files
# (the benchmark's twin, which carries 256 px besides). Launchers and docks take the desktop
# entry's icon from the hicolor theme, where it resolves at 256 px and as a scalable picture.
# Usage: window_icon.sh PROGRAM BUILD_DIR TWIN
source "$(dirname "$0")/lib.sh"
BUILD=$2
TWIN=$3

# The window's renditions as "WIDTHxHEIGHT VISIBLE_PIXELS HASH" lines, from the property's
# numbers: width, height, then width x height ARGB pixels, rendition after rendition.
renditions() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON \
        | tr -d ' ' | tr ',' '\n' | sed 1s/^_NET_WM_ICON// | awk '
        NF { v[n++] = $1 }
        END {
            for (i = 0; i + 1 < n; i += 2 + w * h) {
                w = v[i]; h = v[i + 1]; seen = 0; sum = 0
                for (j = i + 2; j < i + 2 + w * h && j < n; j++) {
                    if (int(v[j] / 16777216) > 0) seen++
                    sum = (sum * 31 + v[j]) % 2147483647
                }
                printf "%dx%d %d %d\n", w, h, seen, sum
            }
        }'
}

# The renditions of the first window with the program's title that PROGRAM shows.
icon_of() {
    "$1" >"$WORK/out" 2>"$WORK/err" &
    APP_PID=$!
    local window
    window=$(wait_for_window "$TITLE")
    wait_until "$WAIT" sh -c "xprop -id $window _NET_WM_ICON | grep -q '='" || fail "$1: the window has no _NET_WM_ICON"
    renditions "$window"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

start_display
found=$(icon_of "$PROGRAM")
sizes=$(awk '{ print $1 }' <<<"$found" | sort -n | xargs)
[ "$sizes" = "16x16 32x32 48x48" ] || fail "the window icon has the renditions ${sizes:-none}, expected 16x16 32x32 48x48"
plain=$(icon_of "$TWIN")
while read -r size visible sum; do
    [ "$visible" -gt 0 ] || fail "the window icon's $size rendition is fully transparent"
    grep -q "^$size [0-9]* $sum\$" <<<"$plain" || fail "the window icon's $size rendition differs from the picture's pixels"
done <<<"$found"

# Installed as a package installs it, the desktop entry's icon looked up in hicolor as a
# launcher looks it up: by name, in the size's folder, in the formats that folder may hold.
cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
share=$WORK/prefix/share
icon=$(sed -n 's/^Icon=//p' "$share/applications/gruebelcheck.desktop")
[ -n "$icon" ] || fail "the desktop entry names no icon"
while read -r folder kind; do
    file=""
    for extension in png svg xpm; do
        [ -f "$share/icons/hicolor/$folder/apps/$icon.$extension" ] && file=$share/icons/hicolor/$folder/apps/$icon.$extension && break
    done
    [ -n "$file" ] || fail "the icon \"$icon\" does not resolve in hicolor/$folder"
    file -b "$file" | grep -q "$kind" || fail "hicolor/$folder/apps/${file##*/} is $(file -b "$file"), expected $kind"
done <<'CASES'
256x256 PNG image data, 256 x 256,
scalable SVG Scalable Vector Graphics image
CASES
echo "1 passed, 0 failed"
