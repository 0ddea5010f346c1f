#!/usr/bin/env bash
# Builds QuoteShow and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (the asan preset), then runs every test except
# the end-to-end ones (those drive the dev build on an X server) and the
# scripts' ones (they run no program code). The first
# error report fails the run. Leaks are checked at every test's exit; the
# suppressions name only leaks in the font and bus libraries Qt loads, never
# the program's code.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"
