# The built manual pages, English and German, render without a warning from groff, man or
# mandoc, with the version and the contact address filled in.
set -euo pipefail
PAGES=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for page in "$PAGES/gruebelcheck.6" "$PAGES/de/gruebelcheck.6"; do
    [ -f "$page" ] || fail "$page was not built"
    ! grep -n '@[A-Z_]*@' "$page" || fail "$page has a placeholder left"
    remarks=$(groff -ww -z -man "$page" 2>&1)
    [ -z "$remarks" ] || fail "groff on $page: $remarks"
    remarks=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$remarks" ] || fail "man on $page: $remarks"
    if command -v mandoc >/dev/null; then
        remarks=$(mandoc -T lint "$page" 2>&1) || fail "mandoc on $page: $remarks"
        [ -z "$remarks" ] || fail "mandoc on $page: $remarks"
    fi
done
echo "1 passed, 0 failed"
