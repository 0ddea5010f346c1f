#!/usr/bin/env bash
# Starts the installed quoteshow the way its menu entry does (in the entry's
# Path folder, no argument) and checks its window: it shows the quote, its
# icon is the embedded 16-colour images pixel for pixel, and Enter closes it
# with exit status 0. Runs inside scripts/display-session.sh, which gives it
# an X server and a session bus of its own; check-package.sh starts it so.
#
#   bash scripts/display-session.sh bash scripts/check-installed-program.sh DESKTOP_FILE LOG
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
desktop=$1
log=$2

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
  # The title holds the product name and description only when the quote is
  # shown; a start-up failure shows a box titled "QuoteShow" alone.
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^QuoteShow- Random Quote Viewer' 2>/dev/null | head -n 1)
fi
if [[ -z $window ]]; then
  fail "installed $program started in $menu_path shows its quote window"
  sed 's/^/    /' "$log" 2>/dev/null
  exit 1
fi
pass "installed $program started in $menu_path shows its quote window"

icon_matches() {
  xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON |
    python3 -c '
import struct, sys, zlib
def argb(path):
    data = open(path, "rb").read()
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + length]
        pos += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert colour_type == 3, "expected a palette image"
    palette = chunks[b"PLTE"]
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = (width * depth + 7) // 8
    out = [width, height]
    for y in range(height):
        row = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        assert row[0] == 0, "unexpected PNG filter"
        for x in range(width):
            bit = x * depth
            index = (row[1 + bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            r, g, b = palette[3 * index:3 * index + 3]
            out.append(0xFF000000 | r << 16 | g << 8 | b)
    return out
values = [int(v) for v in sys.stdin.read().split("=", 1)[-1].replace(",", " ").split() if v.isdigit()]
icons = {}
while len(values) >= 2 and len(values) >= 2 + values[0] * values[1]:
    w, h = values[:2]
    icons[(w, h)] = values[:2 + w * h]
    values = values[2 + w * h:]
status = 0
for size in (32, 16):
    expected = argb(sys.argv[1].replace("SIZE", str(size)))
    if icons.get((size, size)) != expected:
        print(f"_NET_WM_ICON has no {size}x{size} image equal to the {size}x{size} icon file")
        status = 1
sys.exit(status)
' "$root/resources/icon/quoteshow-SIZExSIZE-16.png"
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
