#!/usr/bin/env bash
# Checks that QuoteShow installs like a well-kept desktop program and makes a
# .deb that Debian would accept:
#   1. builds the dev preset, installs it into a staging folder and validates
#      what lands there (desktop entry, AppStream data, icons, manual page);
#   2. builds the .deb, checks its fields and contents (dpkg-deb -I, -c), and
#      runs lintian, which must report no error and no warning;
#   3. only under CI (CI=true) or when asked (QUOTESHOW_PACKAGE_CHECK=1), as
#      root: installs the .deb, checks that it did not become the program for
#      text files, starts the installed program as its menu entry does on a
#      private X server, and removes the package again. A quoteshow package
#      installed before is never touched: this step is then skipped.
# Steps 1 and 2 change nothing outside the build folder and need no root.
#
#   bash scripts/check-package.sh
#
# Prints PASS, FAIL or SKIP for every step; exits non-zero if any failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
build=$root/build/dev
app_id=io.github.quoteshow.QuoteShow

failures=0
stage=""
installed_by_us=0

pass() { echo "PASS: $*"; }
skip() { echo "SKIP: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs a check quietly; on failure shows what it printed.
check() {
  local name=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    pass "$name"
  else
    fail "$name"
    [[ -n "$output" ]] && sed 's/^/    /' <<<"$output"
  fi
}
# Runs a validator and always shows what it said.
validate() {
  local name=$1
  shift
  local output status=0
  output=$("$@" 2>&1) || status=$?
  [[ -n "$output" ]] && sed 's/^/    /' <<<"$output"
  if ((status == 0)); then pass "$name"; else fail "$name (exit status $status)"; fi
}

cleanup() {
  # Only a package this script installed is removed.
  if ((installed_by_us)); then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y quoteshow >/dev/null 2>&1
  fi
  [[ -n "$stage" ]] && rm -rf "$stage"
}
trap cleanup EXIT

# --- Build ------------------------------------------------------------------
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake --preset dev >/dev/null || { fail "configure the dev preset"; exit 1; }
fi
if cmake --build --preset dev --parallel "$(nproc)" >"$build/check-package-build.log" 2>&1; then
  pass "build"
else
  tail -n 30 "$build/check-package-build.log"
  fail "build"
  exit 1
fi
# QUOTESHOW_VERSION and QUOTESHOW_TITLE, as the build gives them.
# shellcheck source=/dev/null
source "$build/version.env"
version=$QUOTESHOW_VERSION

# --- Icon sources -----------------------------------------------------------
check "committed icon images are what resources/icon/make-icon.py draws" \
  python3 resources/icon/make-icon.py --check resources/icon
describe() { file -b "$1"; }
expect_file_type() {
  local path=$1 expected=$2 actual
  actual=$(describe "$path")
  [[ $actual == "$expected"* ]] || { echo "$path: $actual, expected $expected"; return 1; }
}
check "icon image 32x32 has 2 colours" \
  expect_file_type resources/icon/quoteshow-32x32-2.png "PNG image data, 32 x 32, 1-bit colormap"
check "icon image 32x32 has 16 colours" \
  expect_file_type resources/icon/quoteshow-32x32-16.png "PNG image data, 32 x 32, 4-bit colormap"
check "icon image 16x16 has 16 colours" \
  expect_file_type resources/icon/quoteshow-16x16-16.png "PNG image data, 16 x 16, 4-bit colormap"
for size in 24 48 256; do
  check "icon image ${size}x${size} in 32-bit colour with alpha" \
    expect_file_type "resources/icon/quoteshow-${size}x${size}.png" "PNG image data, $size x $size, 8-bit/color RGBA"
done

# --- Staged install ---------------------------------------------------------
stage=$(mktemp -d)
if DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.install.log" 2>&1; then
  pass "cmake --install into a staging folder"
else
  sed 's/^/    /' "$stage.install.log"
  fail "cmake --install into a staging folder"
fi
rm -f "$stage.install.log"
usr=$stage/usr
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml

check "program installed to bin/" test -x "$usr/bin/quoteshow"
validate "desktop-file-validate $app_id.desktop" desktop-file-validate "$desktop"
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
expect_equal() {
  [[ $1 == "$2" ]] || { echo "got '$1', expected '$2'"; return 1; }
}
check "desktop entry Exec=quoteshow %f" expect_equal "$(desktop_key Exec)" "quoteshow %f"
check "desktop entry Path=/usr/share/quoteshow" expect_equal "$(desktop_key Path)" "/usr/share/quoteshow"
check "desktop entry Icon=$app_id" expect_equal "$(desktop_key Icon)" "$app_id"
# "Open with" offers the program for any file through %f; a MimeType= key
# would let it become the default program for those types.
check "desktop entry has no MimeType=" expect_equal "$(grep -c '^MimeType=' "$desktop")" "0"
validate "appstreamcli validate --no-net $app_id.metainfo.xml" appstreamcli validate --no-net "$metainfo"
# The whole tree: the metainfo's launchable must name an installed entry.
validate "appstreamcli validate-tree --no-net (metainfo and desktop entry agree)" \
  appstreamcli validate-tree --no-net "$stage"
check "metainfo names release $version" \
  grep -q "<release version=\"$version\"" "$metainfo"
check "metainfo's screenshot is docs/screenshot.png, installed as doc/quoteshow/screenshot.png" \
  bash -c 'grep -q "<image type=\"source\">https://.*/docs/screenshot.png</image>" "$1" && cmp docs/screenshot.png "$2"' \
  - "$metainfo" "$usr/share/doc/quoteshow/screenshot.png"

hicolor=$usr/share/icons/hicolor
for size in 16 24 32 48 256; do
  check "icon ${size}x${size}" \
    expect_file_type "$hicolor/${size}x${size}/apps/$app_id.png" "PNG image data, $size x $size,"
done
check "icon scalable SVG" \
  python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
  "$hicolor/scalable/apps/$app_id.svg"

man_page=$usr/share/man/man1/quoteshow.1.gz
man_warnings() {
  local warnings
  test -f "$man_page" || { echo "missing $man_page"; return 1; }
  # Rendered for a UTF-8 terminal whatever the caller's locale: in the C
  # locale man picks an ASCII device, which lacks the page's … and �.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || { echo "$warnings"; return 1; }
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q "QUOTE FILE FORMAT"
}
check "man page man1/quoteshow.1.gz renders without warnings" man_warnings
check "changelog doc/quoteshow/changelog.gz names version $version" \
  bash -c 'zcat "$1" | head -n1 | grep -q "^quoteshow ($2) "' - "$usr/share/doc/quoteshow/changelog.gz" \
  "$version"
check "sample quote file share/quoteshow/Jokes.TXT" cmp examples/Jokes.TXT "$usr/share/quoteshow/Jokes.TXT"

# --- Debian package ---------------------------------------------------------
deb=$build/quoteshow_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/quoteshow_*.deb
if (cd "$build" && cpack -G DEB) >"$build/check-package-cpack.log" 2>&1 && [[ -f $deb ]]; then
  pass "cpack built ${deb#"$root"/}"
else
  sed 's/^/    /' "$build/check-package-cpack.log"
  fail "cpack built ${deb#"$root"/}"
  exit 1
fi
dpkg-deb -I "$deb" | sed -n 's/^ \(Section\|Depends\|Recommends\): /    \1: /p'

check "Section: utils" expect_equal "$(dpkg-deb -f "$deb" Section)" "utils"
names_package() { grep -qE "(^|[ ,])$2([ ,(]|$)" <<<"$1" || { echo "'$1' does not name $2"; return 1; }; }
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins fonts-comic-neue fonts-dejavu-core; do
  check "Depends names $package" names_package "$depends" "$package"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland fonts-freefont-ttf; do
  check "Recommends names $package" names_package "$recommends" "$package"
done

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/quoteshow usr/share/man/man1/quoteshow.1.gz \
            usr/share/doc/quoteshow/changelog.gz usr/share/doc/quoteshow/copyright \
            usr/share/doc/quoteshow/screenshot.png \
            usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/quoteshow/Jokes.TXT; do
  check "the .deb holds /$path" grep -qE "[[:space:]]\./$path\$" <<<"$contents"
done
only_usr_root_owned() {
  local stray
  stray=$(awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { print }' <<<"$contents" | grep -vE '[[:space:]]\./$' || true)
  [[ -z $stray ]] || { echo "$stray"; return 1; }
}
check "every file of the .deb is under /usr and owned by root" only_usr_root_owned

# Errors and warnings fail; pedantic and informational tags are shown too.
validate "lintian --pedantic -I (no error, no warning)" \
  lintian --pedantic -I --fail-on error,warning "$deb"

# --- Installing the .deb on this machine -------------------------------------
installed_before=$(dpkg-query -W -f='${db:Status-Status}' quoteshow 2>/dev/null || true)
if [[ ${CI:-} != true && ${QUOTESHOW_PACKAGE_CHECK:-} != 1 ]]; then
  skip "install, start and remove the .deb (runs under CI=true or QUOTESHOW_PACKAGE_CHECK=1)"
elif [[ $(id -u) != 0 ]]; then
  fail "install, start and remove the .deb (asked for, but installing needs root)"
elif [[ -n $installed_before && $installed_before != not-installed ]]; then
  skip "install, start and remove the .deb (a quoteshow package was installed before; it is left alone)"
else
  if DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$build/check-package-apt.log" 2>&1; then
    installed_by_us=1
    pass "apt-get install ./${deb#"$root"/}"
  else
    sed 's/^/    /' "$build/check-package-apt.log"
    fail "apt-get install ./${deb#"$root"/}"
    exit 1
  fi

  # The program must never become what opens text files.
  not_named() {
    local output
    output=$("$@" 2>&1)
    if grep -qi "quoteshow" <<<"$output"; then echo "$output"; return 1; fi
  }
  check "gio mime text/plain does not name QuoteShow" not_named gio mime text/plain
  check "/etc/mailcap does not name QuoteShow" not_named cat /etc/mailcap

  validate "the installed program, started as its menu entry starts it" \
    bash scripts/display-session.sh bash scripts/check-installed-program.sh \
    "/usr/share/applications/$app_id.desktop" "$build/check-package-program.log" "$QUOTESHOW_TITLE"

  if DEBIAN_FRONTEND=noninteractive apt-get remove -y quoteshow >"$build/check-package-apt.log" 2>&1; then
    installed_by_us=0
    pass "apt-get remove quoteshow"
  else
    sed 's/^/    /' "$build/check-package-apt.log"
    fail "apt-get remove quoteshow"
  fi
  check "/usr/bin/quoteshow is gone" test ! -e /usr/bin/quoteshow
fi

if ((failures)); then
  echo "check-package: $failures step(s) FAILED"
  exit 1
fi
echo "check-package: all steps passed"
