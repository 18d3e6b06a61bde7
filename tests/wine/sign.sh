# Signing (scripts/sign) with a throwaway self-signed certificate: without a certificate it says
# in one line what it needs and changes nothing; with one, given as PKCS#12 with its password
# from the environment or a file, or as PEM, the program and the installer carry a signature
# that osslsigncode verifies against that certificate (which a changed byte breaks), the signed
# program still starts and the signed installer still installs. Run in a copy of the tests'
# prefix: tests/wine/run --script sign.sh SIGN PROGRAM MSI PACKED, where PACKED is the program
# that MSI holds.
set -euo pipefail
sign=$1 exe=$2 msi=$3 packed=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

password='Grübel 123'
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 -subj '/CN=Gruebelcheck Test' \
    -addext keyUsage=digitalSignature -addext extendedKeyUsage=codeSigning 2>/dev/null
GRUEBELCHECK_SIGN_PASSWORD=$password openssl pkcs12 -export -in cert.pem -inkey key.pem -out cert.p12 \
    -passout env:GRUEBELCHECK_SIGN_PASSWORD
printf '%s\n' "$password" >password

cp "$exe" plain.exe
status=0
"$sign" plain.exe >/dev/null 2>err || status=$?
[ "$status" -ne 0 ] || fail "signed without a certificate"
if [ "$(wc -l <err)" -ne 1 ] || ! grep -q -- '--pkcs12' err; then
    fail "without a certificate, not one line that says what it needs: $(cat err)"
fi
cmp -s plain.exe "$exe" || fail "without a certificate, the file changed"

# The copy to sign, of which file, the password in the environment (or none), the credentials.
signings=(
    "program.exe|$exe|$password|--pkcs12 cert.p12"
    "installer.msi|$msi||--pkcs12 cert.p12 --password-file password"
    "program-pem.exe|$exe||--cert cert.pem --key key.pem"
)
for row in "${signings[@]}"; do
    IFS='|' read -r copy source secret credentials <<<"$row"
    cp "$source" "$copy"
    # The credentials: words without spaces.
    GRUEBELCHECK_SIGN_PASSWORD=$secret "$sign" $credentials "$copy" >/dev/null || fail "could not sign $copy ($credentials)"
done
cp program.exe changed.exe
printf 'X' | dd of=changed.exe bs=1 seek=4096 conv=notrunc status=none

# Each file, and whether it verifies: signed by the certificate, with the digest of its content.
verifications=("program.exe|yes" "installer.msi|yes" "program-pem.exe|yes" "plain.exe|no" "changed.exe|no")
for row in "${verifications[@]}"; do
    IFS='|' read -r file expected <<<"$row"
    verified=yes
    osslsigncode verify -CAfile cert.pem -in "$file" >verify.txt 2>&1 || verified=no
    [ "$verified" = "$expected" ] || fail "$file verified: $verified, expected $expected:
$(cat verify.txt)"
done

# The signed program starts: without a display it says so in its one line, as unsigned.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY wine program.exe >/dev/null 2>err || status=$?
if [ "$status" -eq 0 ] || [ "$status" -ge 128 ] || ! grep -q Anzeige err; then
    fail "the signed program did not start (exit $status): $(cat err)"
fi

wine msiexec /i installer.msi /qn || fail "the signed installer ended with $?"
cmp -s "$WINEPREFIX/drive_c/Program Files/Grübelcheck/gruebelcheck.exe" "$packed" ||
    fail "the signed installer did not install the program"
echo "1 passed, 0 failed"
