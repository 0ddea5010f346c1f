#!/usr/bin/env bash
# Runs one command on a private desktop of its own: a fresh Xvfb on a free
# display number, a D-Bus session bus and a private XDG_RUNTIME_DIR. All of
# it ends when the command ends; the command's exit status is returned.
#
#   bash scripts/display-session.sh COMMAND [ARG...]
#
# The end-to-end tests, the benchmarks and the package check all start their
# X server here, so they see the same screen:
#   QUOTESHOW_SCREEN  screen size, default 1280x1024 (24-bit, 96 dpi)
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

runtime=$(mktemp -d /tmp/quoteshow-session.XXXXXX)
chmod 700 "$runtime"
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number to fd 3: no race
# with another session started at the same moment.
Xvfb -displayfd 3 -screen 0 "${QUOTESHOW_SCREEN:-1280x1024}x24" -dpi 96 \
  -nolisten tcp -noreset 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [[ -s $runtime/display ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    cat "$runtime/xvfb.log" >&2
    echo "display-session: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
[[ -s $runtime/display ]] || { echo "display-session: Xvfb gave no display number" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$runtime/display")"
export XDG_RUNTIME_DIR=$runtime
unset WAYLAND_DISPLAY
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
