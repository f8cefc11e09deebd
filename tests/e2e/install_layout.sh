#!/usr/bin/env bash
# Checks that every file of the build lands where desktops, software centres and man
# look for it, and that it is valid there: installed into a scratch DESTDIR with
# prefix /usr, or, with "deb", packed by CPack as the Debian package and unpacked
# with dpkg-deb -x. The package is checked further: its name, its dependencies as
# dpkg-shlibdeps found them, its copyright file, and no error from lintian.
#
#   install_layout.sh BUILD_DIR APP_ID [deb VERSION]
set -uo pipefail

build=${1:?usage: install_layout.sh BUILD_DIR APP_ID [deb VERSION]}
id=${2:?usage: install_layout.sh BUILD_DIR APP_ID [deb VERSION]}
mode=${3:-install}
version=${4:-}
tools=(desktop-file-validate appstreamcli identify)
[[ $mode == deb ]] && tools+=(cpack dpkg-deb dpkg-shlibdeps lintian)
missing=()
for tool in "${tools[@]}"; do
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

if [[ $mode == deb ]]; then
    # Packed into the scratch folder, so that a `make package` beside it is not disturbed.
    if ! cpack --config "$build/CPackConfig.cmake" -B "$dest/pkg" >"$dest/log" 2>&1; then
        cat "$dest/log"
        echo "FAIL cpack"
        exit 1
    fi
    deb=$dest/pkg/telsom_${version}_$(dpkg --print-architecture).deb
    if [[ ! -s $deb ]]; then
        cat "$dest/log"
        echo "FAIL no package $(basename "$deb"); cpack made: $(cd "$dest/pkg" && echo *.deb)"
        exit 1
    fi
    pass "cpack makes $(basename "$deb")"
    dpkg-deb -x "$deb" "$dest/root" || { echo "FAIL dpkg-deb -x"; exit 1; }
    root=$dest/root/usr
    man_suffix=.gz # Debian policy: manual pages compressed
else
    if ! DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest/log" 2>&1; then
        cat "$dest/log"
        echo "FAIL cmake --install"
        exit 1
    fi
    root=$dest/usr
    man_suffix=
fi

for program in telsom telsom-scan; do
    if [[ -x $root/bin/$program ]]; then pass "bin/$program"; else fail "bin/$program is missing or not executable"; fi
done
"$root/bin/telsom-scan" --help >/dev/null && pass "the installed telsom-scan runs" ||
    fail "the installed telsom-scan does not run"

files=(
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/man/man1/telsom.1$man_suffix"
    "share/man/man1/telsom-scan.1$man_suffix"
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
grep -qx 'Exec=telsom %F' "$desktop" && [[ -x $root/bin/telsom ]] &&
    pass "Exec= names bin/telsom with the files to open" ||
    fail "Exec= does not name the installed program with %F"
grep -q '^MimeType=text/plain;.*application/vnd.openxmlformats-officedocument.wordprocessingml.document;' "$desktop" &&
    pass "the entry is offered for text files and documents" ||
    fail "MimeType= does not offer the entry for text files and documents"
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
    out=$(man -l "$root/share/man/man1/$page.1$man_suffix" 2>&1 >/dev/null)
    if [[ -z $out ]]; then pass "man -l renders $page.1$man_suffix without a message"; else fail "man -l $page.1$man_suffix: $out"; fi
done

if [[ $mode == deb ]]; then
    # dpkg-shlibdeps found the libraries' packages: Qt's, ICU's, Highway's.
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libqt6widgets6 libicu72 libhwy1 libc6; do
        [[ $depends == *"$package "* || $depends == *"$package," || $depends == *"$package" ]] &&
            pass "Depends names $package" || fail "Depends does not name $package: $depends"
    done
    copyright=$root/share/doc/telsom/copyright
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" &&
        grep -q '^License: GPL-3+$' "$copyright" &&
        grep -q '/usr/share/common-licenses/GPL-3' "$copyright" &&
        pass "share/doc/telsom/copyright names the GPL version 3 or later" ||
        fail "share/doc/telsom/copyright is missing or does not name GPL-3+"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/share/metainfo/$id.metainfo.xml" &&
        pass "the metainfo names the licence GPL-3.0-or-later" ||
        fail "the metainfo's project_license is not GPL-3.0-or-later"
    # --fail-on error: warnings are reported but pass. (As root lintian says so first.)
    if out=$(lintian --fail-on error "$deb" 2>&1); then
        pass "lintian reports no error"
        [[ -n $out ]] && printf '%s\n' "$out"
    else
        fail "lintian:"
        printf '%s\n' "$out"
    fi
fi

((failures)) && { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
