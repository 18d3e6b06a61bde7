# The installer under Wine: a quiet install puts the program in Program Files\Grübelcheck and an
# entry for it in every user's Start menu; a quiet uninstall takes away all that the install
# added. A rebuild of the same version and the next version each replace what is installed, so
# that one product stays registered with one entry; the older installer then refuses to go over
# the next version and changes nothing. Run in a copy of the tests' prefix:
#   tests/wine/run --script msi.sh MSI VERSION PROGRAM REBUILT_MSI NEXT_MSI NEXT_VERSION NEXT_PROGRAM
# where each PROGRAM is the file that the installers of its VERSION (x.y.z) hold.
set -euo pipefail
msi=$1 version=$2 packaged=$3 rebuilt_msi=$4 next_msi=$5 next_version=$6 next_packaged=$7
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Grübelcheck/gruebelcheck.exe"
# Windows puts the entry in every user's Start menu; Wine in the installing user's.
entries=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Grübelcheck.lnk"
    "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Grübelcheck.lnk")

# What msiexec does, with which package, and what is there after it: the version installed and
# its program, "none" (nothing of ours, as before the first step), or "refused" (msiexec fails
# and nothing changes).
steps=(
    "/i|$msi|$version|$packaged"
    "/x|$msi|none|"
    "/i|$msi|$version|$packaged"
    "/i|$rebuilt_msi|$version|$packaged"
    "/i|$next_msi|$next_version|$next_packaged"
    "/i|$msi|refused|"
    "/x|$next_msi|none|"
)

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

# The version of each product registered in Programs and Features under our name, one a line.
products() {
    local file=$WINEPREFIX/uninstall.reg
    rm -f "$file"
    wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$file" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' | awk -F'"' '
        function product() { if (name == "Grübelcheck") print version; name = version = "" }
        /^\[/ { product() }
        $2 == "DisplayName" { name = $4 }
        $2 == "DisplayVersion" { version = $4 }
        END { product() }'
}

# One product of VERSION, PROGRAM in place and one Start menu entry, which starts it.
installed() {
    local want=$1 packaged=$2 versions links entry="" candidate target
    versions=$(products | paste -sd ' ')
    [ "$versions" = "$want" ] || fail "$step: registered: ${versions:-nothing}, not $want alone"
    [ -f "$program" ] || fail "$step: no $program"
    cmp -s "$program" "$packaged" || fail "$step: the installed program is not the one that $want packs"
    links=$(find "$drive" -name 'Grübelcheck*.lnk' | wc -l)
    [ "$links" -eq 1 ] || fail "$step: $links Start menu entries"
    for candidate in "${entries[@]}"; do
        [ -f "$candidate" ] && entry=$candidate
    done
    [ -n "$entry" ] || fail "$step: no Start menu entry"
    # A shell link holds its target's full path in the system's code page (LinkInfo). Sought as
    # bytes: the link's other bytes are no text in any code page.
    target=$(printf '%s' 'C:\Program Files\Grübelcheck\gruebelcheck.exe' | iconv -f UTF-8 -t CP1252)
    LC_ALL=C grep -aqF "$target" "$entry" || fail "$step: the Start menu entry does not start the program"
}

# What the first install of any product makes: Windows Installer's cache folder and its empty
# registers of products, and the system parameters Wine keeps while it runs. Anything in them,
# or anywhere else, is left behind.
installers_own='^> (\./windows/Installer|\[HKEY_LOCAL_MACHINE\\Software\\(Classes\\Installer|Microsoft\\Windows\\CurrentVersion\\Installer)(\\Features|\\Products|\\UpgradeCodes|\\UserData(\\S-1-5-18(\\Components|\\Products)?)?)?\]|\[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters\\.*\])$'

initial=$(snapshot)
last=()
number=0
for row in "${steps[@]}"; do
    IFS='|' read -r action package outcome packaged_here <<<"$row"
    number=$((number + 1))
    step="step $number (msiexec $action $(basename "$package"))"
    [ "$outcome" != refused ] || before=$(snapshot)
    status=0
    wine msiexec "$action" "$package" /qn || status=$?
    # msiexec returns before the installer's own process has finished with the files and the
    # registry: what is there counts once every process of the prefix has ended.
    wineserver -w
    case $outcome in
    refused)
        [ "$status" -ne 0 ] || fail "$step: installed over a newer version"
        [ "$(snapshot)" = "$before" ] || fail "$step: refused, yet changed:
$(diff <(echo "$before") <(snapshot) || true)"
        installed "${last[@]}"
        ;;
    none)
        [ "$status" -eq 0 ] || fail "$step: msiexec ended with $status"
        left=$(diff <(echo "$initial") <(snapshot) | grep '^>' | grep -Ev "$installers_own" || true)
        [ -z "$left" ] || fail "$step: the uninstall left behind:
$left"
        ;;
    *)
        [ "$status" -eq 0 ] || fail "$step: msiexec ended with $status"
        installed "$outcome" "$packaged_here"
        last=("$outcome" "$packaged_here")
        ;;
    esac
done
echo "1 passed, 0 failed"
