#!/usr/bin/env bash
# QuoteShow for 64-bit Windows, built on Debian: the zip that runs where it
# is unpacked and the installer, in build/windows/package/.
#
#   bash scripts/package-windows.sh                 # everything, from scratch
#   bash scripts/package-windows.sh --package-only  # from an existing build/windows
#                                                   # (or $QUOTESHOW_WINDOWS_BUILD)
#
# The first run builds Qt for Windows once (scripts/build-windows-qt.sh;
# docs/DEVELOPING.md says how long it takes); later runs take a few minutes.
# Installs the packages it needs that are missing (scripts/install-deps.sh
# build windows, through sudo).
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"
cd "$(dirname "$0")/.."
build=${QUOTESHOW_WINDOWS_BUILD:-build/windows}
out=$build/package

if [[ ${1:-} != --package-only ]]; then
  bash scripts/install-deps.sh build windows
  export QUOTESHOW_WINDOWS_QT
  QUOTESHOW_WINDOWS_QT=$(bash scripts/build-windows-qt.sh | tail -n 1)
  cmake --preset windows >/dev/null
  cmake --build --preset windows --parallel "${QUOTESHOW_JOBS:-2}" --target quoteshow
fi

# The names, the version, the program and the Qt it was built against.
# shellcheck source=/dev/null
source "$build/windows-package.env"
source cmake/windows-qt.env
qt=$QUOTESHOW_WINDOWS_QT
name=quoteshow-$QUOTESHOW_VERSION-windows-x64
stage=$out/$name
rm -rf "$out"
mkdir -p "$stage/platforms" "$stage/styles"

install -m 755 "$QUOTESHOW_PROGRAM" "$stage/quoteshow.exe"
x86_64-w64-mingw32-strip --strip-all "$stage/quoteshow.exe"
install -m 755 "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
# Qt loads the native style at run time, from styles\ beside the program;
# without it OK is drawn in Qt's plain Windows style.
install -m 755 "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# The DLLs the program and the platform plugin import, and theirs in turn,
# taken from Qt's folder (which holds the compiler's runtime DLLs too): all
# others are the system's own.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
pending=("$stage/quoteshow.exe" "$stage/platforms/qwindows.dll" "$stage/styles/qwindowsvistastyle.dll")
while ((${#pending[@]})); do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [[ -f $qt/bin/$dll && ! -f $stage/$dll ]] || continue
    install -m 755 "$qt/bin/$dll" "$stage/$dll"
    pending+=("$stage/$dll")
  done < <(imports "$file")
done

# Text files with Windows line ends, as Notepad shows them.
crlf() { sed 's/\r*$/\r/' "$@"; }
cp examples/Jokes.TXT "$stage/Jokes.TXT"
crlf LICENSE >"$stage/LICENSE.txt"
sed -e "s/@VERSION@/$QUOTESHOW_VERSION/g" -e "s/@QT_VERSION@/$WINDOWS_QT_VERSION/g" resources/windows/README.txt.in |
  crlf >"$stage/README.txt"
{
  echo "Qt $WINDOWS_QT_VERSION: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll and styles\\qwindowsvistastyle.dll"
  echo
  echo "These libraries are the Qt Toolkit, Copyright (C) The Qt Company Ltd. and"
  echo "other contributors, used under the GNU Lesser General Public License"
  echo "version 3, whose text follows, with the GNU General Public License version 3"
  echo "that it supplements. They are built unchanged from Debian's source package"
  echo "qt6-base $WINDOWS_QT_VERSION (\"apt-get source qt6-base\" on Debian 12), with the"
  echo "tablet headers that source leaves out taken from wine's LGPL headers, by"
  echo "scripts/build-windows-qt.sh in QuoteShow's source. You may replace these"
  echo "DLLs with your own build of the same Qt version."
  echo
  echo "=============================================================================="
  cat /usr/share/common-licenses/LGPL-3
  echo
  echo "=============================================================================="
  cat /usr/share/common-licenses/GPL-3
} | crlf >"$stage/Qt-LICENSE.txt"
{
  echo "The GCC runtime: libstdc++-6.dll and libgcc_s_seh-1.dll (GPL version 3 with"
  echo "the GCC Runtime Library Exception), and libwinpthread-1.dll (MIT-style"
  echo "licence), from Debian's mingw-w64 packages, whose copyright files follow."
  echo
  echo "=============================================================================="
  cat /usr/share/doc/gcc-mingw-w64-base/copyright
  echo
  echo "=============================================================================="
  cat /usr/share/doc/mingw-w64-common/copyright
} | crlf >"$stage/Runtime-LICENSE.txt"

# The zip: the folder as it is, so that it unpacks into one folder.
(cd "$out" && zip -q -r -X "$name.zip" "$name")

# The installer: the same files, each named, so that the uninstaller
# removes exactly what was installed; but Jokes.TXT, which the installer
# keeps where a person has put their own quotes in it.
files=$out/installer-files.nsh
uninstall=$out/installer-uninstall.nsh
: >"$files"
: >"$uninstall"
(cd "$stage" && find . -type d ! -name . | sed 's|^\./||' | sort) | while read -r dir; do
  echo "CreateDirectory \"\$INSTDIR\\${dir//\//\\}\"" >>"$files"
done
(cd "$stage" && find . -type f ! -path ./Jokes.TXT | sed 's|^\./||' | sort) | while read -r file; do
  win=${file//\//\\}
  echo "File \"/oname=$win\" \"$(realpath "$stage/$file")\"" >>"$files"
  echo "Delete \"\$INSTDIR\\$win\"" >>"$uninstall"
done
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
  echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$uninstall"
done
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 \
  "-DPRODUCT_NAME=$QUOTESHOW_PRODUCT_NAME" \
  "-DFILE_DESCRIPTION=$QUOTESHOW_FILE_DESCRIPTION" \
  "-DCOMPANY_NAME=$QUOTESHOW_COMPANY_NAME" \
  "-DVERSION=$QUOTESHOW_VERSION" \
  "-DFIXED_VERSION=$QUOTESHOW_WINDOWS_FIXED_VERSION" \
  "-DVERSION_TEXT=$QUOTESHOW_WINDOWS_VERSION_TEXT" \
  "-DOUTFILE=$(realpath "$out")/$name-setup.exe" \
  "-DICON=$(realpath resources/icon/quoteshow.ico)" \
  "-DSAMPLE=$(realpath "$stage/Jokes.TXT")" \
  "-DFILE_LIST=$(realpath "$files")" \
  "-DUNINSTALL_LIST=$(realpath "$uninstall")" \
  "-DSIZE_KB=$size_kb" \
  resources/windows/quoteshow.nsi

echo "package-windows: $out/$name.zip ($(du -h "$out/$name.zip" | cut -f1))"
echo "package-windows: $out/$name-setup.exe ($(du -h "$out/$name-setup.exe" | cut -f1))"
