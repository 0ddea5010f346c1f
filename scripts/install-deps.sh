#!/usr/bin/env bash
# The Debian 12 packages QuoteShow needs, by what they are for, and the one
# place they are listed. Installs the groups named on the command line, and
# only the packages of them that are missing:
#
#   bash scripts/install-deps.sh build run        # build and run the program
#   bash scripts/install-deps.sh build run test   # ... and run every test
#   bash scripts/install-deps.sh build run bench  # the benchmarks
#   bash scripts/install-deps.sh build windows    # the Windows build, its tests and packages
#
# Nothing is installed, and root is not needed, when all are present; run as
# yourself, it installs what is missing through sudo.
set -euo pipefail

declare -A groups
# cmake --build: CMake, make, the compiler and Qt 6 (Core, Gui, Widgets, Test
# and moc); the system Python, which the dev preset's configure looks for,
# since its tests include pytest suites.
groups[build]="cmake make g++ qt6-base-dev python3"
# What the program loads at run time: the platform plugins (X11, and Wayland
# without Xwayland), the faces the window is drawn in, and a face with the
# Control Pictures (such as U+240A for a line feed) that stand for control
# characters in file names.
groups[run]="qt6-qpa-plugins qt6-wayland fonts-comic-neue fonts-dejavu-core fonts-freefont-ttf"
# What scripts/test.sh runs beyond the build:
# - check-fuzz.sh: clang and its libFuzzer and sanitizer runtimes;
# - the tests: the sources of the locales tst_errormessages compiles with
#   localedef; Xvfb, D-Bus, openbox and weston for the end-to-end tests,
#   which drive the window with xdotool and xprop (x11-utils), read the
#   clipboard with xclip, and read the window
#   over AT-SPI with python3-xlib and pyatspi, as Orca does, speaking through
#   speech-dispatcher and espeak-ng;
# - check-package.sh: dpkg-dev for cpack's shared-library dependencies, file,
#   man, desktop-file-validate, appstreamcli, lintian, gio (libglib2.0-bin)
#   and ImageMagick's convert for the icon the installed program shows.
groups[test]="\
clang-14 libclang-rt-14-dev \
locales \
xvfb dbus openbox weston xdotool x11-utils xclip \
python3 python3-pytest python3-xlib \
at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng \
dpkg-dev file man-db desktop-file-utils appstream lintian libglib2.0-bin imagemagick"
# What scripts/bench.sh runs beyond the build: Google Benchmark for reading,
# Xlib's XDamage (found with pkg-config) for the start-up benchmark's "drawn"
# moment, valgrind's callgrind for the instructions executed, Xvfb and D-Bus
# for its display session, xmessage (x11-utils) as a reference, and python3
# for the tables.
groups[bench]="libbenchmark-dev libxdamage-dev pkg-config valgrind xvfb dbus x11-utils python3"
# The Windows build: the mingw-w64 cross compiler (posix threads, which Qt
# needs), the tools that fetch and build Qt's own source for it (wine's
# headers stand in for the wintab ones Debian leaves out of that source),
# wine to run the tests and the program, NSIS for the installer, zip for the
# package, and the faces a fresh wine prefix lacks; for the tests under wine,
# the display session (Xvfb, D-Bus), openbox, xdotool for input, and pytest
# with python3-xlib to read the windows.
groups[windows]="\
g++-mingw-w64-x86-64-posix dpkg-dev libwine-dev ninja-build perl xz-utils \
wine64 fonts-wine nsis zip fonts-comic-neue fonts-dejavu-core \
xvfb dbus openbox xdotool python3 python3-pytest python3-xlib"

if (($# == 0)); then
  echo "usage: $0 GROUP... (groups: ${!groups[*]})" >&2
  exit 2
fi

missing=()
for group in "$@"; do
  if [[ ! -v groups[$group] ]]; then
    echo "install-deps: no group '$group' (groups: ${!groups[*]})" >&2
    exit 2
  fi
  for package in ${groups[$group]}; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ $status != installed && " ${missing[*]} " != *" $package "* ]]; then
      missing+=("$package")
    fi
  done
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: every package for $* is installed"
  exit 0
fi
echo "install-deps: missing for $*: ${missing[*]}"
# Only installing needs root: anyone else goes through sudo for these two
# commands alone (sudo clears the environment, hence the variable on its
# command line), and without sudo is told the one to run as root.
export DEBIAN_FRONTEND=noninteractive
if [[ $(id -u) == 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  echo "install-deps: installing them with sudo apt-get (sudo may ask for your password)"
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
else
  echo "install-deps: sudo is not installed; as root, run:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
