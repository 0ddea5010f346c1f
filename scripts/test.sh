#!/usr/bin/env bash
# Installs what the tests need (only what is missing), then builds QuoteShow
# and runs every check:
#   1. the dev preset: configure and build the program and its tests;
#   2. the asan preset: the unit, widget and process tests under
#      AddressSanitizer, LeakSanitizer and UBSan;
#   3. the fuzz preset: a bounded libFuzzer run over the quote reader;
#   4. the package: staged install, .deb contents, lintian, and under CI
#      (CI=true) or QUOTESHOW_PACKAGE_CHECK=1 an install and removal;
#   5. ctest on the dev build, every label (unit, widget, process, e2e).
# Ends with ctest's summary line; exits non-zero as soon as a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

step() { echo; echo "== $*"; }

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

step "every test (dev preset)"
log=build/dev/ctest.log
status=0
ctest --preset dev --parallel "$jobs" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+% tests passed' "$log" || true
grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
exit "$status"
