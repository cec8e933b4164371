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
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A decimal-comma locale, for the tests that check numbers written for files
# and charts never follow the user's locale.
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
if ((${#missing[@]} == 0)) && has_comma_locale; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]} > 0)); then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
has_comma_locale || $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
