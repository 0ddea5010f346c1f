#!/usr/bin/env bash
# Starts the installed quoteshow the way its menu entry does (in the entry's
# Path folder, no argument) and checks its window: it shows the quote, its
# icon is the embedded 16-colour images pixel for pixel, and Enter closes it
# with exit status 0. Runs inside scripts/display-session.sh, which gives it
# an X server and a session bus of its own; check-package.sh starts it so,
# with the title the build gives the quote window.
#
#   bash scripts/display-session.sh bash scripts/check-installed-program.sh DESKTOP_FILE LOG TITLE
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
desktop=$1
log=$2
title=$3

failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

program_pid=""
cleanup() {
  if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

menu_path=$(sed -n 's/^Path=//p' "$desktop")
program=$(sed -n 's/^TryExec=//p' "$desktop")
window=""
if [[ -d $menu_path ]]; then
  (cd "$menu_path" && exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program") 2>"$log" &
  program_pid=$!
  # Only the quote window has that title; a start-up failure shows a box
  # titled "QuoteShow" alone. xdotool takes a regular expression.
  name="^$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$title")\$"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "$name" 2>/dev/null | head -n 1)
fi
if [[ -z $window ]]; then
  fail "installed $program started in $menu_path shows its quote window"
  sed 's/^/    /' "$log" 2>/dev/null
  exit 1
fi
pass "installed $program started in $menu_path shows its quote window"

# The window's _NET_WM_ICON against the icon files, both as ARGB pixels;
# ImageMagick turns the PNGs into raw RGBA bytes.
icon_matches() {
  local status=0 size values expected
  values=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON)
  for size in 32 16; do
    expected=$(convert "$root/resources/icon/quoteshow-${size}x${size}-16.png" -depth 8 RGBA:- |
      python3 -c '
import sys
data, size = sys.stdin.buffer.read(), int(sys.argv[1])
pixels = [a << 24 | r << 16 | g << 8 | b for r, g, b, a in zip(*[iter(data)] * 4)]
assert len(pixels) == size * size, "unexpected image size"
print(" ".join(map(str, [size, size, *pixels])))
' "$size") || return 1
    if ! python3 -c '
import sys
values = [int(v) for v in sys.argv[1].split("=", 1)[-1].replace(",", " ").split() if v.isdigit()]
expected = [int(v) for v in sys.argv[2].split()]
while len(values) >= 2 and len(values) >= 2 + values[0] * values[1]:
    if values[:2 + values[0] * values[1]] == expected:
        sys.exit(0)
    values = values[2 + values[0] * values[1]:]
sys.exit(1)
' "$values" "$expected"; then
      echo "_NET_WM_ICON has no ${size}x${size} image equal to the ${size}x${size} icon file"
      status=1
    fi
  done
  return $status
}
if output=$(icon_matches 2>&1); then
  pass "_NET_WM_ICON holds the embedded 32x32 and 16x16 images"
else
  fail "_NET_WM_ICON holds the embedded 32x32 and 16x16 images"
  sed 's/^/    /' <<<"$output"
fi

xdotool windowfocus --sync "$window" key Return 2>/dev/null
status=""
for _ in {1..50}; do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    status=$?
    program_pid=""
    break
  fi
  sleep 0.2
done
if [[ $status == 0 ]]; then
  pass "Enter closes the window, exit status 0"
else
  fail "Enter closes the window, exit status 0 (got ${status:-still running})"
  sed 's/^/    /' "$log" 2>/dev/null
fi
exit $((failures > 0))
