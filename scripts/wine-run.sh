#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Debian's wine64, as the
# Windows build's tests do (it is their CMAKE_CROSSCOMPILING_EMULATOR):
#
#   bash scripts/wine-run.sh build/windows/tst_linetable.exe [ARG...]
#
# - in a wine prefix of its own, prepared once: wine's Tahoma in its Fonts
#   folder and font replacements for the Windows faces this machine lacks
#   (Comic Sans MS becomes Comic Neue, MS Sans Serif DejaVu Sans), so that
#   text is drawn in the faces a Windows desktop has rather than a serif
#   fallback;
# - with the Qt and compiler runtime DLLs on WINEPATH;
# - with Qt's messages on standard error (a Windows GUI program has no
#   console: wine would send them to its debugger channel), and with every
#   QT_* variable of the caller handed on (wine passes QT_* variables to a
#   program only under the name WINEQT_*);
# - on the caller's X display, or on a private Xvfb when there is none.
# Exits with the program's status.
#
# QUOTESHOW_WINDOWS_QT   Qt of scripts/build-windows-qt.sh (default: scripts/windows-qt-dir.sh)
# QUOTESHOW_WINEPREFIX   the prefix (default ~/.cache/quoteshow/wineprefix)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if (($# == 0)); then
  echo "usage: $0 PROGRAM.exe [ARG...]" >&2
  exit 2
fi
if [[ -z ${DISPLAY:-} ]]; then
  exec bash "$here/display-session.sh" bash "${BASH_SOURCE[0]}" "$@"
fi

wine=/usr/lib/wine/wine64
qt_dir=$(bash "$here/windows-qt-dir.sh")
export WINEPREFIX=${QUOTESHOW_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/quoteshow/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts while a prefix is made, and no menu
# entries on this desktop for shortcuts made inside the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEARCH=win64

# A Unix path as wine's Z: drive sees it.
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# The prefix is made once, and again when this script changes.
recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)
stamp=$WINEPREFIX/quoteshow-prefix.sha256
if [[ ! -f $stamp || $(cat "$stamp") != "$recipe" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $stamp || $(cat "$stamp") != "$recipe" ]]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    for face in tahoma.ttf tahomabd.ttf; do
      cp /usr/share/wine/fonts/$face "$fonts/"
    done
    # Faces a Windows desktop has and this machine does not, by the nearest
    # faces Debian packages: the same pairs the Linux build substitutes.
    cat >"$WINEPREFIX/quoteshow-fonts.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Comic Sans MS"="Comic Neue"
"MS Sans Serif"="DejaVu Sans"
"Arial"="DejaVu Sans"
"Times New Roman"="DejaVu Serif"
"Courier New"="DejaVu Sans Mono"
"Microsoft Sans Serif"="DejaVu Sans"
"Segoe UI"="DejaVu Sans"
EOF
    "$wine" regedit /S "$(windows_path "$WINEPREFIX/quoteshow-fonts.reg")" >/dev/null 2>&1
    "/usr/lib/wine/wineserver64" -w
    echo "$recipe" >"$stamp"
  fi
  flock -u 9
  exec 9>&-
fi

export WINEPATH="$(windows_path "$qt_dir/bin")${WINEPATH:+;$WINEPATH}"
export WINEQT_FORCE_STDERR_LOGGING=1
while IFS='=' read -r name _; do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)

exec "$wine" "$@"
