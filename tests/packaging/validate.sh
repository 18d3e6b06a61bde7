# The menu entry and the AppStream metainfo pass their validators without a single remark, and
# the metainfo launches the menu entry beside it.
set -euo pipefail
RESOURCES=$1
metainfo=$RESOURCES/org.example.gruebelcheck.metainfo.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

remarks=$(desktop-file-validate "$RESOURCES/gruebelcheck.desktop" 2>&1) || fail "desktop entry: $remarks"
[ -z "$remarks" ] || fail "desktop entry: $remarks"
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "metainfo: $remarks"
# AppStream 1.0 (Debian 13) asks for the <developer> element; 0.16 (Debian 12) does not know it
# yet, passes it and says so in one pedantic note, the only remark let through.
remarks=$(grep -v ': unknown-tag developer$' <<<"$remarks" || true)
! grep -E '^[EWIP]: ' <<<"$remarks" || fail "metainfo: $remarks"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$RESOURCES/$launchable" ] || fail "the metainfo launches \"$launchable\", which is not there"
echo "1 passed, 0 failed"
