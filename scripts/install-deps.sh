#!/usr/bin/env bash
# The Debian 12 packages QuoteShow needs, by what they are for, and the one
# place they are listed. Installs the groups named on the command line, and
# only the packages of them that are missing:
#
#   bash scripts/install-deps.sh build run        # build and run the program
#   bash scripts/install-deps.sh build run test   # ... and run every test
#   bash scripts/install-deps.sh build bench      # the benchmarks
#
# Nothing is installed, and root is not needed, when all are present.
set -euo pipefail

declare -A groups
# Compiler, CMake and Qt 6 (Core, Gui, Widgets, Test and moc).
groups[build]="cmake make g++ qt6-base-dev"
# What the program loads at run time: the platform plugins (X11, and Wayland
# without Xwayland) and the faces the window is drawn in.
groups[run]="qt6-qpa-plugins qt6-wayland fonts-comic-neue fonts-dejavu-core"
# clang and its sanitizer runtime for fuzzing; an X server, window manager,
# Wayland compositor and session bus for the end-to-end tests, which read the
# window over AT-SPI as a screen reader does; and the tools that build and
# check the .deb and its desktop files (gio shows which program opens text
# files once the package is installed).
groups[test]="\
clang-14 libclang-rt-14-dev \
xvfb xauth x11-utils xdotool openbox dbus weston \
python3 python3-pytest python3-xlib imagemagick \
at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng \
dpkg-dev file man-db desktop-file-utils appstream lintian libglib2.0-bin"
# Google Benchmark for reading, XDamage for the start-up benchmark's "drawn"
# moment, hyperfine and valgrind for timings and memory.
groups[bench]="libbenchmark-dev hyperfine valgrind libxdamage-dev pkg-config xvfb x11-utils dbus"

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
if [[ $(id -u) != 0 ]]; then
  echo "install-deps: run as root (sudo) to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=900 update
apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
