#!/usr/bin/env bash
# Installs what the tests need (only what is missing, through sudo when not
# root), then builds QuoteShow and runs every check, as the user who runs it:
#   1. the dev preset: configure and build the program and its tests;
#   2. the asan preset: the unit, widget and process tests under
#      AddressSanitizer, LeakSanitizer and UBSan;
#   3. the fuzz preset: a bounded libFuzzer run over the quote reader;
#   4. the package: staged install, .deb contents, lintian, and under CI
#      (CI=true) or QUOTESHOW_PACKAGE_CHECK=1 an install and removal;
#   5. the Windows build, when asked (QUOTESHOW_WINDOWS=1) or whenever the Qt
#      for Windows is built already: the windows preset, its unit tests, the
#      program and its installer end to end, all under wine (the first run
#      builds that Qt, once per machine and user);
#   6. ctest on the dev build, every label (unit, widget, process, e2e,
#      scripts).
# Each step ends with its time, the last after ctest's summary line; exits
# non-zero as soon as a step fails.
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"
cd "$(dirname "$0")/.."
jobs=$(nproc)
windows_qt=$(bash scripts/windows-qt-dir.sh)
windows=${QUOTESHOW_WINDOWS:-}
if [[ -z $windows && -f $windows_qt/quoteshow-recipe.sha256 ]]; then
  windows=1
fi

# Each step ends with the time it took, so that a slow one shows.
current_step=
step_ended() {
  [[ -z $current_step ]] || echo "== $current_step: $((SECONDS - step_started)) s"
}
step() {
  step_ended
  current_step=$*
  step_started=$SECONDS
  echo
  echo "== $*"
}

step "packages"
bash scripts/install-deps.sh build run test

step "build (dev preset)"
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel "$jobs"

step "sanitizers (asan preset)"
bash scripts/check-sanitizers.sh

step "fuzzing (fuzz preset)"
bash scripts/check-fuzz.sh

step "package"
bash scripts/check-package.sh

if [[ $windows == 1 ]]; then
  step "Windows build (windows preset, tests under wine)"
  bash scripts/install-deps.sh windows
  if [[ ! -f $windows_qt/quoteshow-recipe.sha256 ]]; then
    echo "Qt for Windows is not built yet: building it first, once (docs/DEVELOPING.md says how long it takes)"
  fi
  started=$SECONDS
  QUOTESHOW_WINDOWS_QT=$(bash scripts/build-windows-qt.sh | tail -n 1)
  export QUOTESHOW_WINDOWS_QT
  echo "Qt for Windows ready after $((SECONDS - started)) s: $QUOTESHOW_WINDOWS_QT"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --parallel "$jobs"
  windows_log=build/windows/ctest.log
  windows_status=0
  bash scripts/display-session.sh ctest --preset windows >"$windows_log" 2>&1 || windows_status=$?
  grep -v -E '^[0-9]+% tests passed' "$windows_log" || true
  grep -E '^[0-9]+% tests passed' "$windows_log" | tail -n 1
  if ((windows_status != 0)); then
    exit "$windows_status"
  fi
fi

step "every test (dev preset)"
log=build/dev/ctest.log
status=0
ctest --preset dev --parallel "$jobs" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+% tests passed' "$log" || true
grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
step_ended
exit "$status"
