# The Debian package as a distribution takes it: lintian finds no error and no warning, its
# fields and files are the expected ones, and the program it carries, started as its desktop
# entry starts it, opens its start window and ends under Xvfb with a window manager. A plain
# install, beside it, keeps to bin/.
set -euo pipefail
BUILD=$1
HERE=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A plain install keeps the program in bin/ and leaves out what only the package carries.
cmake --install "$BUILD" --prefix "$work/plain" >/dev/null
plain=$(cd "$work/plain" && find . -type f | sort)
grep -qx ./bin/gruebelcheck <<<"$plain" || fail "a plain install lacks bin/gruebelcheck"
grep -qx ./share/man/man6/gruebelcheck.6.gz <<<"$plain" || fail "a plain install lacks the manual page"
! grep -E '^\./(games|share/doc|share/lintian)/' <<<"$plain" || fail "a plain install has the package's own files"

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/gruebelcheck_*.deb)

# Informational notes are shown; an error or a warning fails.
lintian --allow-root --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 \
    || { cat "$work/lintian" >&2; fail "lintian"; }
cat "$work/lintian"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Section)" = games ] || fail "section is \"$(field Section)\""
depends=$(field Depends)
for needed in libqt6widgets6 qt6-qpa-plugins; do
    grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = "fonts-wine, qt6-wayland" ] || fail "Recommends is \"$(field Recommends)\""

# Every file, and nothing else: the program only in /usr/games.
expected='./usr/games/gruebelcheck
./usr/share/applications/gruebelcheck.desktop
./usr/share/doc/gruebelcheck/changelog.gz
./usr/share/doc/gruebelcheck/copyright
./usr/share/icons/hicolor/16x16/apps/gruebelcheck.png
./usr/share/icons/hicolor/256x256/apps/gruebelcheck.png
./usr/share/icons/hicolor/32x32/apps/gruebelcheck.png
./usr/share/icons/hicolor/48x48/apps/gruebelcheck.png
./usr/share/icons/hicolor/scalable/apps/gruebelcheck.svg
./usr/share/lintian/overrides/gruebelcheck
./usr/share/man/de/man6/gruebelcheck.6.gz
./usr/share/man/man6/gruebelcheck.6.gz
./usr/share/metainfo/org.example.gruebelcheck.metainfo.xml'
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$files" = "$expected" ] || fail "files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files"))"

dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
    "$share/metainfo/org.example.gruebelcheck.metainfo.xml")
[ "$launchable" = gruebelcheck.desktop ] || fail "the metainfo launches \"$launchable\""

# The desktop entry's command, looked up as a Debian session's PATH would find it.
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/$launchable")
program=$(PATH="$work/root/usr/bin:$work/root/usr/games" command -v "$command") \
    || fail "the desktop entry's command \"$command\" is not in the package"
[ "$program" = "$work/root/usr/games/gruebelcheck" ] || fail "the desktop entry starts $program"
bash "$HERE/../e2e/close_request.sh" "$program"
