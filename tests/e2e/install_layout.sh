#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR with prefix /usr and checks that every file
# lands where desktops, software centres and man look for it, and that it is valid there.
#
#   install_layout.sh BUILD_DIR APP_ID
set -uo pipefail

build=${1:?usage: install_layout.sh BUILD_DIR APP_ID}
id=${2:?usage: install_layout.sh BUILD_DIR APP_ID}
missing=()
for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "SKIP: not installed: ${missing[*]} (scripts/setup.sh installs them)"
    exit 77
fi

dest=$(mktemp -d "${TMPDIR:-/tmp}/telsom-install.XXXXXX")
trap 'rm -rf "$dest"' EXIT
failures=0

pass() { printf 'ok   %s\n' "$*"; }
fail() {
    printf 'FAIL %s\n' "$*"
    failures=$((failures + 1))
}

if ! DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest.log" 2>&1; then
    cat "$dest.log"
    rm -f "$dest.log"
    echo "FAIL cmake --install"
    exit 1
fi
rm -f "$dest.log"
root=$dest/usr

for program in telsom telsom-scan; do
    if [[ -x $root/bin/$program ]]; then pass "bin/$program"; else fail "bin/$program is missing or not executable"; fi
done
"$root/bin/telsom-scan" --help >/dev/null && pass "the installed telsom-scan runs" ||
    fail "the installed telsom-scan does not run"

files=(
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/man/man1/telsom.1"
    "share/man/man1/telsom-scan.1"
)
for file in "${files[@]}"; do
    if [[ -s $root/$file ]]; then pass "$file"; else fail "$file is missing"; fi
done

# Each PNG must hold the size its folder names: icon themes trust the folder.
for size in 16 24 32 48 64 128 256; do
    file=share/icons/hicolor/${size}x${size}/apps/$id.png
    if [[ ! -s $root/$file ]]; then
        fail "$file is missing"
        continue
    fi
    actual=$(identify -format '%wx%h' "$root/$file" 2>/dev/null)
    if [[ $actual == "${size}x${size}" ]]; then pass "$file"; else fail "$file is $actual"; fi
done

# The entry starts the installed program by name and names the installed icon.
desktop=$root/share/applications/$id.desktop
grep -qx 'Exec=telsom %f' "$desktop" && [[ -x $root/bin/telsom ]] &&
    pass "Exec= names bin/telsom with the file to open" ||
    fail "Exec= does not name the installed program with %f"
grep -qx 'MimeType=text/plain;' "$desktop" && pass "the entry is offered for text files" ||
    fail "MimeType= does not offer the entry for text files"
grep -qx "Icon=$id" "$desktop" && pass "Icon= names the installed icon $id" ||
    fail "Icon= does not name $id"
desktop-file-validate "$desktop" && pass "the installed desktop entry is valid" ||
    fail "desktop-file-validate rejects the installed entry"

# validate-tree also checks that the metainfo's launchable and icon resolve in the tree.
if out=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
    pass "appstreamcli validate-tree accepts the installed tree"
else
    fail "appstreamcli validate-tree:"
    printf '%s\n' "$out"
fi

# groff's own warnings are checked in man_*_renders; man is not always installed.
command -v man >/dev/null && for page in telsom telsom-scan; do
    out=$(man -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null)
    if [[ -z $out ]]; then pass "man -l renders $page.1 without a message"; else fail "man -l $page.1: $out"; fi
done

((failures)) && { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
