#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent; runs as root (or through sudo) without standard input.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  libquazip1-qt6-dev
  libtinyxml2-dev libboost-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils libx11-dev fonts-noto-cjk fonts-dejavu-core openbox
  imagemagick poppler-utils locales
  dpkg-dev openssl python3
  libreoffice-writer-nogui
)

# A decimal-comma locale, for the tests that check that numbers written for
# files and charts never follow the user's locale (skipped when it cannot be made).
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
make_comma_locale() {
  has_comma_locale && return 0
  command -v localedef >/dev/null || return 0
  $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || echo "setup: could not generate de_DE.UTF-8 (the tests that need it are skipped)"
}

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  make_comma_locale
  echo "setup: all packages present"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
make_comma_locale
