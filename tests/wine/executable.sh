# A Windows executable as the program ships: a 64-bit GUI program of at most 1 MB that needs only
# Windows' own DLLs (the compiler's libraries linked in), with the icon MAINICON in 16, 20, 24,
# 28, 32, 40, 48, 56, 64 and 256 px (the small and the big icon at 100, 125, 150, 175 and 200 %,
# none scaled up from a smaller image), a version that reads
# "Grübelcheck 1.0", and a manifest that asks for per-monitor DPI awareness (v2) and not for
# version 6 of the common controls (the classic look).
# Usage: executable.sh PROGRAM.exe OBJDUMP WINDRES (the toolchain's, for PE files)
set -euo pipefail
export LC_ALL=C.UTF-8
exe=$1 objdump=$2 windres=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

headers=$("$objdump" -p "$exe")
grep -q '^Magic[[:space:]]*020b[[:space:]]*(PE32+)' <<<"$headers" || fail "not a PE32+ executable"
grep -q '^Subsystem[[:space:]]*00000002[[:space:]]*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
size=$(stat -c %s "$exe")
[ "$size" -le $((1024 * 1024)) ] || fail "$size bytes, more than 1 MB"

# DLLs that come with every Windows since 7.
system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|shlwapi|uxtheme|imm32|version|winmm|ws2_32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ -n "$imports" ] || fail "no imports found"
for dll in $imports; do
    grep -Eqi "$system_dlls" <<<"$dll" || fail "imports $dll, which is not part of Windows"
done

resources=$("$windres" --input "$exe" --output-format rc 2>/dev/null) || fail "no resources"
# The icon group: one line per image, "width height colours pad" as octal escapes; 0 is 256.
icon=$(sed -n '/^"MAINICON" 14/,/^END/p' <<<"$resources")
[ -n "$icon" ] || fail "no icon MAINICON"
for size in '\020\020' '\024\024' '\030\030' '\034\034' '\040\040' '\050\050' '\060\060' '\070\070' \
    '\100\100' '\000\000'; do
    grep -qF "\"$size" <<<"$icon" || fail "MAINICON lacks the image $size (octal width and height; 0 is 256)"
done
for value in 'VALUE "ProductName", L"Gr\374belcheck"' 'VALUE "ProductVersion", "1.0"' \
    'VALUE "FileDescription", L"Gr\374belcheck"' 'VALUE "Translation", 0x407, 1200'; do
    grep -qF "$value" <<<"$resources" || fail "the version lacks $value"
done
manifest=$(sed -n '/^1 24 /,/^END/p' <<<"$resources")
grep -qF 'PerMonitorV2' <<<"$manifest" || fail "the manifest does not ask for per-monitor DPI awareness v2"
grep -qF 'true/pm' <<<"$manifest" || fail "the manifest does not ask for per-monitor DPI awareness on older systems"
! grep -qF 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "the manifest asks for the common controls v6"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
