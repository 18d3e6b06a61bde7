# The installer under Wine: a quiet install puts the program in Program Files\Grübelcheck and an
# entry for it in every user's Start menu; a quiet uninstall takes away all that the install
# added. Run in a copy of the tests' prefix: tests/wine/run --script msi.sh MSI PROGRAM, where
# PROGRAM is the file that the installer holds.
set -euo pipefail
msi=$1
packaged=$2
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Grübelcheck/gruebelcheck.exe"
# Windows puts the entry in every user's Start menu; Wine in the installing user's.
entries=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Grübelcheck.lnk"
    "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Grübelcheck.lnk")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file and folder on drive C: and every registry key of the machine and the user.
snapshot() {
    (cd "$drive" && find . | sort)
    wine reg export 'HKLM\Software' "$WINEPREFIX/machine.reg" /y >/dev/null
    wine reg export 'HKCU\Software' "$WINEPREFIX/user.reg.txt" /y >/dev/null
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/machine.reg" "$WINEPREFIX/user.reg.txt" | tr -d '\r' | grep '^\['
}

before=$(snapshot)
wine msiexec /i "$msi" /qn || fail "msiexec /i ended with $?"
[ -f "$program" ] || fail "no $program"
cmp -s "$program" "$packaged" || fail "the installed program is not the one packaged"
entry=""
for candidate in "${entries[@]}"; do
    [ -f "$candidate" ] && entry=$candidate
done
[ -n "$entry" ] || fail "no Start menu entry"
# A shell link holds its target's full path in the system's code page (LinkInfo). Sought as
# bytes: the link's other bytes are no text in any code page.
target=$(printf '%s' 'C:\Program Files\Grübelcheck\gruebelcheck.exe' | iconv -f UTF-8 -t CP1252)
LC_ALL=C grep -aqF "$target" "$entry" || fail "the Start menu entry does not start the program"

wine msiexec /x "$msi" /qn || fail "msiexec /x ended with $?"
after=$(snapshot)
# What the first install of any product makes: Windows Installer's cache folder and its empty
# registers of products, and the system parameters Wine keeps while it runs. Anything in them,
# or anywhere else, is left behind.
installers_own='^> (\./windows/Installer|\[HKEY_LOCAL_MACHINE\\Software\\(Classes\\Installer|Microsoft\\Windows\\CurrentVersion\\Installer)(\\Features|\\Products|\\UpgradeCodes|\\UserData(\\S-1-5-18(\\Components|\\Products)?)?)?\]|\[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters\\.*\])$'
left=$(diff <(echo "$before") <(echo "$after") | grep '^>' | grep -Ev "$installers_own" || true)
[ -z "$left" ] || fail "the uninstall left behind:
$left"
echo "1 passed, 0 failed"
