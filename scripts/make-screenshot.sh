#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture of the window in README.md and in
# the AppStream data: the built program showing a quote of the bundled
# sample (read as Jokes.TXT from examples/, as scripts/run-sample.sh shows
# it) on a private X server under openbox, captured with its frame by
# ImageMagick's import. The quote is the one the program picks at random.
# Run it again whenever the window's look changes.
#
#   bash scripts/make-screenshot.sh [PROGRAM]   # default build/dev/quoteshow
#
# It needs the program built (cmake --workflow --preset dev); it installs
# what is missing of the packages of running it and of the tests (Xvfb,
# openbox, xdotool, xprop, ImageMagick), through sudo when not root.
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"
cd "$(dirname "$0")/.."
output=docs/screenshot.png

if [[ ${1:-} != --on-display ]]; then
  bash scripts/install-deps.sh run test
  program=${1:-build/dev/quoteshow}
  if [[ ! -x $program || ! -f $(dirname "$program")/version.env ]]; then
    echo "make-screenshot: no built program at $program; build it first (cmake --workflow --preset dev)" >&2
    exit 1
  fi
  exec bash scripts/display-session.sh bash scripts/make-screenshot.sh --on-display "$(realpath "$program")"
fi
program=$2
# The quote window's title as the build gives it.
source "$(dirname "$program")/version.env"

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT
# Polls COMMAND every fifth of a second, for at most ten seconds.
wait_until() {
  local _
  for _ in $(seq 50); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "make-screenshot: gave up waiting for: $*" >&2
  return 1
}

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_until bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

(cd examples && exec env -u QT_QPA_PLATFORM "$program") &
pids+=($!)
name="^$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$QUOTESHOW_TITLE")\$"
window=$(timeout 30 xdotool search --sync --onlyvisible --name "$name" | head -n 1)
# Framed by openbox, then drawn: two captures in a row alike.
wait_until bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
capture() { import -frame -window "$window" -strip -define png:exclude-chunks=date,time "png:$1"; }
tmp=$(mktemp -d)
capture "$tmp/a.png"
for _ in $(seq 50); do
  sleep 0.2
  capture "$tmp/b.png"
  cmp -s "$tmp/a.png" "$tmp/b.png" && break
  mv "$tmp/b.png" "$tmp/a.png"
done
mv "$tmp/a.png" "$output"
rm -rf "$tmp"
xdotool windowfocus --sync "$window" key Return
echo "make-screenshot: $output, $(identify -format '%wx%h' "$output")"
