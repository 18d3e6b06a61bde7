# A plain install, as the Debian package makes it too: the program, its menu entry, the AppStream
# metainfo, the icons and the manual pages, and nothing else; the menu entry starts the installed
# program, which opens its start window and ends under Xvfb with a window manager. The Debian
# package's version is the project's. (The package itself is built and checked by .ci/package.)
set -euo pipefail
BUILD=$1 SOURCE=$2 VERSION=$3
HERE=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

changelog_version=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
[ "$changelog_version" = "$VERSION" ] \
    || fail "debian/changelog is at $changelog_version, the project at $VERSION"

cmake --install "$BUILD" --prefix "$work/plain" >/dev/null
expected='./bin/gruebelcheck
./share/applications/gruebelcheck.desktop
./share/icons/hicolor/16x16/apps/gruebelcheck.png
./share/icons/hicolor/256x256/apps/gruebelcheck.png
./share/icons/hicolor/32x32/apps/gruebelcheck.png
./share/icons/hicolor/48x48/apps/gruebelcheck.png
./share/icons/hicolor/scalable/apps/gruebelcheck.svg
./share/man/de/man6/gruebelcheck.6.gz
./share/man/man6/gruebelcheck.6.gz
./share/metainfo/org.example.gruebelcheck.metainfo.xml'
files=$(cd "$work/plain" && find . ! -type d | sort)
[ "$files" = "$expected" ] || fail "the install differs from the expected files:
$(diff <(echo "$expected") <(echo "$files"))"

share=$work/plain/share
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
    "$share/metainfo/org.example.gruebelcheck.metainfo.xml")
[ "$launchable" = gruebelcheck.desktop ] || fail "the metainfo launches \"$launchable\""

# The desktop entry's command, looked up on the PATH of the install, as a session would.
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/$launchable")
program=$(PATH="$work/plain/bin" command -v "$command") \
    || fail "the desktop entry's command \"$command\" is not installed"
[ "$program" = "$work/plain/bin/gruebelcheck" ] || fail "the desktop entry starts $program"
bash "$HERE/../e2e/close_request.sh" "$program"
