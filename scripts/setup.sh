#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Runs apt only as root and only when something is missing, so repeated calls cost ~1 s.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config time
  qt6-base-dev qt6-translations-l10n libicu-dev libgtest-dev nlohmann-json3-dev libhwy-dev
  clang libclang-rt-14-dev clang-format
  # The explorer's charts and their SVG export; Qt Charts' CMake files look for Qt
  # OpenGL's, which qt6-charts-dev does not pull in without recommends.
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  fonts-liberation2 fonts-wine
  xvfb xauth xdotool xclip imagemagick x11-apps
  desktop-file-utils appstream groff-base man-db
  dpkg-dev lintian
  libhyphen-dev hyphen-nl
  # Documents: zip archives, XML and HTML, PDF text.
  libzip-dev libxml2-dev libpoppler-cpp-dev
  # The document tests' fixtures: pandoc writes Word, OpenDocument, EPUB and HTML;
  # groff (not groff-base) has the PDF device, gropdf; qpdf encrypts a PDF.
  pandoc groff qpdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run as root (or: sudo $0) to install them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# --no-install-recommends: the recommended GTK platform theme would swap Qt's file dialog.
apt-get install -y -qq --no-install-recommends "${missing[@]}"
