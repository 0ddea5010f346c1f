#!/usr/bin/env bash
# Prints the folder that holds the Qt for Windows of scripts/build-windows-qt.sh:
# QUOTESHOW_WINDOWS_QT when set; otherwise /var/cache/quoteshow for root, so
# that a machine's CI runs share one build, and the user's own cache folder
# (XDG_CACHE_HOME, or ~/.cache) for anyone else, who cannot write there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../cmake/windows-qt.env"
if [[ -n ${QUOTESHOW_WINDOWS_QT:-} ]]; then
  echo "$QUOTESHOW_WINDOWS_QT"
elif [[ $(id -u) == 0 ]]; then
  echo "/var/cache/quoteshow/qt-$WINDOWS_QT_VERSION-mingw64"
else
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/quoteshow/qt-$WINDOWS_QT_VERSION-mingw64"
fi
