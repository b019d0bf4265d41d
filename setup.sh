#!/bin/bash
# Shared by test.sh and run.sh: installs the Debian packages the build, the tests and the
# window need, and names the directories everything lands in. Source it; don't run it.

# Every package the project needs, in one place.
PACKAGES=(
  # the build and the Linux tests
  cmake g++ make python3 time libgtest-dev libbenchmark-dev duktape-dev nodejs
  # the library and the Debian packages, installed and checked as a distribution would
  pkg-config dpkg-dev lintian
  # the Python module: its build (pip install . offline), its tests
  python3-dev python3-venv python3-pip python3-setuptools python3-wheel python3-pytest
  # the Windows builds, and GoogleTest's sources for them
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-x86-64-dev mingw-w64-i686-dev googletest
  # running and looking at the Windows programs: the 64-bit loader and, for the 32-bit
  # release, the 32-bit one (WoW64 in the same prefix); a CJK font that draws every tone mark
  wine wine64 wine32:i386 xvfb xauth xdotool imagemagick x11-utils fonts-wqy-microhei fonts-noto-cjk fonts-wine
  # fuzzing
  clang-14 libclang-rt-14-dev
  # the locales the tests give Wine: it decodes command lines and file names by them
  locales
)

# The locales the Windows tests run under (Chinese, English, Japanese, Traditional Chinese
# Windows). Wine takes its code page from LC_ALL even where a locale is missing, but then
# reads command lines and file names as ASCII: 文章.txt could not even be created.
LOCALES=(zh_CN.UTF-8 en_US.UTF-8 ja_JP.UTF-8 zh_TW.UTF-8)

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The packages of PACKAGES that are not installed, one per line.
missing_packages() {
  local package
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || echo "$package"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && { generate_locales; return 0; }
  if [ "$(id -u)" != 0 ]; then
    echo "These packages are missing; install them as root (apt-get install) and run this again:" >&2
    echo "  $missing" | tr '\n' ' ' >&2
    echo >&2
    exit 1
  fi
  echo "Installing: $(echo "$missing" | tr '\n' ' ')"
  export DEBIAN_FRONTEND=noninteractive
  # wine32 is an i386 package: the architecture must be known before the update.
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
  generate_locales
}

# The locales of LOCALES that `locale -a` lacks, one per line (it writes utf8 for UTF-8).
missing_locales() {
  local name available
  available=$(locale -a 2>/dev/null)
  for name in "${LOCALES[@]}"; do
    grep -qix "${name/UTF-8/utf8}" <<<"$available" || echo "$name"
  done
}

generate_locales() {
  local missing name
  missing=$(missing_locales)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "These locales are missing; generate them as root (locale-gen) and run this again: $missing" | tr '\n' ' ' >&2
    echo >&2
    exit 1
  fi
  for name in $missing; do
    sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
  done
  locale-gen >/dev/null
}

# configure_and_build PRESET
configure_and_build() {
  cmake --preset "$1" -S "$ROOT" >/dev/null && cmake --build --preset "$1" -j "$(nproc)"
}

# Ends the Wine server (and its services) and the virtual display of a Windows build.
# stop_wine PRESET
stop_wine() {
  local wrapper=$ROOT/build/$1/wine-run
  [ -x "$wrapper" ] && "$wrapper" --stop
  return 0
}

# Wine's 32-bit loader, itself a 32-bit program: whether it runs tells whether this
# kernel runs 32-bit programs at all.
WINE32=/usr/lib/wine/wine
kernel_runs_32_bit_programs() {
  "$WINE32" --version >/dev/null 2>&1
}
