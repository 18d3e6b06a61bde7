# The Debian package: its dependencies and files, and the program it carries starts and ends
# as a person would see it, under Xvfb with a window manager.
set -euo pipefail
BUILD=$1
HERE=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/gruebelcheck_*.deb)
fields=$(dpkg-deb -f "$deb" Depends Recommends Section)
for needed in libqt6widgets6 qt6-qpa-plugins "Recommends: fonts-wine" "Section: games"; do
    grep -q "$needed" <<<"$fields" || { echo "FAIL: package lacks $needed" >&2; echo "$fields" >&2; exit 1; }
done
files=$(dpkg-deb -c "$deb")
for path in ./usr/bin/gruebelcheck ./usr/share/applications/gruebelcheck.desktop \
    ./usr/share/metainfo/org.example.Gruebelcheck.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/gruebelcheck.png ./usr/share/icons/hicolor/48x48/apps/gruebelcheck.png \
    ./usr/share/icons/hicolor/scalable/apps/gruebelcheck.svg; do
    grep -q " $path\$" <<<"$files" || { echo "FAIL: package lacks $path" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
bash "$HERE/../e2e/close_request.sh" "$work/root/usr/bin/gruebelcheck"
