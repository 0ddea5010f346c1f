#!/usr/bin/env bash
# Start-up of quoteshow.exe under wine against a bare Qt window under wine,
# measured as scripts/bench.sh measures the Linux build: bench/startup_latency
# times exec to the window mapped and to its content drawn, round after
# round, on a private X server without a window manager. Both run in the
# same warm wine prefix with its server kept running, so the figures are
# those of a second start, not of wine's own first one. Prints the table in
# Markdown. Needs the windows build (bash scripts/package-windows.sh) and
# `bash scripts/install-deps.sh bench`.
#
#   BENCH_RUNS   rounds, default 21
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
runs=${BENCH_RUNS:-21}
cmake --build "$build" --target quoteshow bare_window >/dev/null
# shellcheck source=/dev/null
source "$build/windows-package.env"
export QUOTESHOW_WINDOWS_QT
export QUOTESHOW_WINEPREFIX=${QUOTESHOW_WINEPREFIX:-$build/wineprefix}

# The timing tool is a Linux program: built on its own, it needs no Linux
# build tree.
tool=$build/bench-tool/startup_latency
mkdir -p "$(dirname "$tool")"
g++ -O2 -std=c++20 "$root/bench/startup_latency.cpp" -o "$tool" $(pkg-config --cflags --libs x11 xdamage)

cd "$root/examples"
bash "$root/scripts/display-session.sh" bash -c '
  set -e
  wine_run=$1; tool=$2; runs=$3; bare=$4; program=$5
  bash "$wine_run" cmd /c exit   # the prefix made, and wine started once
  # Kept running between the starts (a running one is only told to stay).
  WINEPREFIX=$QUOTESHOW_WINEPREFIX /usr/lib/wine/wineserver64 -p || true
  bash "$wine_run" cmd /c exit
  status=0
  "$tool" --runs "$runs" --markdown --timeout-ms 60000 --drawn-timeout-ms 20000 \
    --case "bare window under wine" bash "$wine_run" "$bare" \
    --case "quoteshow.exe under wine, sample" bash "$wine_run" "$program" || status=$?
  WINEPREFIX=$QUOTESHOW_WINEPREFIX /usr/lib/wine/wineserver64 -k || true
  exit "$status"
' bench-windows "$root/scripts/wine-run.sh" "$tool" "$runs" "$build/bare_window.exe" "$QUOTESHOW_PROGRAM" \
  2> >(grep -v 'Failed to set fd limit' >&2)
