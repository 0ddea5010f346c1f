#!/usr/bin/env bash
# Builds the Qt that the Windows build of QuoteShow links against: Debian's
# own qt6-base 6.4.2 source, cross-compiled with mingw-w64 for 64-bit Windows,
# Core, Gui, Widgets, Test and the windows platform plugin only. It goes into a
# cache folder outside the repository, once per machine:
#
#   bash scripts/build-windows-qt.sh        # prints the folder when done
#
# This file, the toolchain file it configures with and cmake/windows-qt.env are
# the whole recipe: the cache keeps their hash and is rebuilt when it is
# missing or the hash differs. The packages it needs are
# those of `scripts/install-deps.sh windows` (and `build`, for the host's Qt
# tools: moc, rcc and uic come from /usr).
#
# QUOTESHOW_WINDOWS_QT   the cache folder (default: scripts/windows-qt-dir.sh)
# QUOTESHOW_JOBS         parallel compile jobs (default 2)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain=$top/cmake/mingw-w64-x86_64.cmake
source "$top/cmake/windows-qt.env"
qt_dir=$(bash "$top/scripts/windows-qt-dir.sh")
jobs=${QUOTESHOW_JOBS:-2}
qt_version=$WINDOWS_QT_VERSION
recipe=$(cat "${BASH_SOURCE[0]}" "$toolchain" "$top/cmake/windows-qt.env" | sha256sum | cut -d' ' -f1)
stamp=$qt_dir/quoteshow-recipe.sha256

if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then
  echo "$qt_dir"
  exit 0
fi

# A fresh start: Debian's qt6-base source, patched where Debian leaves a part
# out, configured for Windows.
fetch_and_configure() {
  rm -rf "$qt_dir" "$work"
  mkdir -p "$work"
  echo "$recipe" >"$work/recipe.sha256"

  # --- The source, through a private source list made from the machine's own
  # apt sources (deb lines become deb-src), leaving the system's apt alone.
  apt_dir=$work/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $list ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
  done
  for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f $sources ]] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
  done
  apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
  )
  apt-get "${apt_options[@]}" -qq update
  (cd "$work" && apt-get "${apt_options[@]}" -q source --only-source qt6-base)
  src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
  if [[ -z $src ]]; then
    echo "build-windows-qt: apt-get source gave no qt6-base $qt_version" >&2
    exit 1
  fi

  # --- Debian's repacked source leaves out src/3rdparty/wintab, whose headers
  # the windows plugin includes for tablets. Wine ships LGPL headers of the
  # same names and interface; they lean on two of wine's own macros, and lack
  # the original's name for the calling convention.
  wintab=$src/src/3rdparty/wintab
  mkdir -p "$wintab"
  wine_include=$(dirname "$(find /usr/include/wine -name wintab.h -print -quit)")
  if [[ -z $wine_include || ! -f $wine_include/pktdef.h ]]; then
    echo "build-windows-qt: wine's wintab.h and pktdef.h are missing (package libwine-dev)" >&2
    exit 1
  fi
  cat >"$wintab/wintab.h" <<EOF
#pragma once
#include <windows.h>
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(name) name##W
# else
#  define WINELIB_NAME_AW(name) name##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
#include "$wine_include/wintab.h"
EOF
  cat >"$wintab/pktdef.h" <<EOF
#include "$wine_include/pktdef.h"
EOF

  # --- Configure: only what QuoteShow and its tests use. OpenGL off entirely
  # (three switches, or dynamic OpenGL stays on); DirectWrite 3 goes with
  # Direct2D, or qwindows.dll fails to link. Text goes through GDI.
  nice -n 10 cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUOTESHOW_WINDOWS_QT="$qt_dir" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_dir" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_BUILD_MANUAL_TESTS=OFF \
    -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_opengl_dynamic=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_vulkan=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_sql_sqlite=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON \
    -DFEATURE_png=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
}

mkdir -p "$(dirname "$qt_dir")"
# One build at a time per cache folder: a second caller waits for the first.
exec 9>"$qt_dir.lock"
flock 9
if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then
  echo "$qt_dir"
  exit 0
fi

echo "build-windows-qt: building Qt $qt_version for Windows into $qt_dir" >&2
echo "build-windows-qt: this takes a while (docs/DEVELOPING.md gives the times measured), once per machine" >&2
started=$SECONDS

work=$qt_dir.build
build=$work/build
# A build of the same recipe that stopped half-way goes on where it stopped.
if [[ -f $build/build.ninja && $(cat "$work/recipe.sha256" 2>/dev/null) == "$recipe" ]]; then
  echo "build-windows-qt: going on with the unfinished build in $work" >&2
else
  fetch_and_configure
fi

nice -n 10 cmake --build "$build" --parallel "$jobs"
cmake --install "$build" --strip

# QuoteShow's build and packaging find the compiler's runtime DLLs here too.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  path=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
  if [[ ! -f $path ]]; then
    path=$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32/lib -name "$dll" -path '*posix*' -print -quit 2>/dev/null || true)
    [[ -n $path ]] || path=$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32/lib -name "$dll" -print -quit)
  fi
  install -m 644 "$path" "$qt_dir/bin/$dll"
  x86_64-w64-mingw32-strip --strip-unneeded "$qt_dir/bin/$dll"
done

rm -rf "$work"
echo "$recipe" >"$stamp"
echo "build-windows-qt: done in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s, $(du -sh "$qt_dir" | cut -f1) installed" >&2
echo "$qt_dir"
