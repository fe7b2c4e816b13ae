#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop user gets.
# Usage: install_test.sh BUILD-DIR SOURCE-DIR
set -eu
build=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
for f in bin/pelmutil libexec/pelmutil/PelmUtil libexec/pelmutil/pelmutil-launcher \
         share/pelmutil/pelmutil.dat share/applications/pelmutil.desktop \
         share/icons/hicolor/16x16/apps/pelmutil.png share/icons/hicolor/32x32/apps/pelmutil.png; do
    [ -e "$scratch/usr/$f" ] || fail "$f is not installed"
done
[ -x "$scratch/usr/bin/pelmutil" ] || fail "bin/pelmutil is not executable"
cmp -s "$scratch/usr/share/pelmutil/pelmutil.dat" "$source/data/pelmutil.dat" ||
    fail "the installed starter lever file differs from data/pelmutil.dat"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$scratch/usr/share/applications/pelmutil.desktop" ||
        fail "the desktop entry does not validate"
else
    echo "desktop-file-validate not found: the desktop entry is not validated" >&2
fi
file_size() { wc -c <"$1" | tr -d ' '; }
for size in 16 32; do
    head -c 8 "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/pelmutil.png" | od -An -c |
        grep -q 'P   N   G' || fail "the ${size}x${size} icon is not a PNG"
done

# The desktop start: the user's data folder, seeded once, then left alone. A stand-in for the
# program reports the folder it runs in and the lever file it finds there.
cp "$scratch/usr/libexec/pelmutil/PelmUtil" "$scratch/PelmUtil.real"
cat >"$scratch/usr/libexec/pelmutil/PelmUtil" <<'STUB'
#!/bin/sh
pwd
cat pelmutil.dat
STUB
chmod +x "$scratch/usr/libexec/pelmutil/PelmUtil"
data="$scratch/home/data"
out=$(XDG_DATA_HOME="$data" "$scratch/usr/bin/pelmutil" 2>"$scratch/err")
[ "$(echo "$out" | head -n 1)" = "$data/PelmUtil" ] || fail "the program did not run in $data/PelmUtil"
cmp -s "$data/PelmUtil/pelmutil.dat" "$source/data/pelmutil.dat" || fail "the data folder was not seeded"
grep -q "copied the starter lever table" "$scratch/err" || fail "the seeding was not reported"
printf '1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n' >"$data/PelmUtil/pelmutil.dat"
XDG_DATA_HOME="$data" "$scratch/usr/bin/pelmutil" >/dev/null 2>"$scratch/err"
[ "$(file_size "$data/PelmUtil/pelmutil.dat")" = 24 ] && head -c 1 "$data/PelmUtil/pelmutil.dat" | grep -q 1 ||
    fail "an existing lever file was replaced"
[ -s "$scratch/err" ] && fail "a start with a lever file said: $(cat "$scratch/err")"
HOME="$scratch/home2" XDG_DATA_HOME= "$scratch/usr/bin/pelmutil" >/dev/null 2>&1
[ -f "$scratch/home2/.local/share/PelmUtil/pelmutil.dat" ] || fail "without XDG_DATA_HOME the folder is not under ~/.local/share"
echo "install: ok"
