#!/usr/bin/env bash
# Installs what building and running need (only what is missing, through
# sudo when not root), builds QuoteShow and shows a quote from the bundled
# sample file, read under its default name from the current directory. Run
# it as yourself: the window is shown as the user who runs it, on their
# desktop session (X11 or Wayland).
#
# It builds the program alone, but in the dev preset's folder configured as
# that preset says, tests included, so that the quick loop run next
# (cmake --workflow --preset dev) goes on from here rather than finding a
# build without its tests.
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build run
cmake --preset dev >/dev/null
cmake --build --preset dev --target quoteshow --parallel "$(nproc)"
cd examples
exec ../build/dev/quoteshow
