# The menu entry and the AppStream metainfo pass their validators.
set -euo pipefail
RESOURCES=$1
desktop-file-validate "$RESOURCES/gruebelcheck.desktop"
appstreamcli validate --no-net "$RESOURCES/org.example.Gruebelcheck.metainfo.xml"
echo "1 passed, 0 failed"
