"""The quote's face in a wine prefix set up as a Windows desktop is: "MS
Sans Serif" there is the system's raster face (wine's own, in three pixel
sizes), as on Windows, and "Microsoft Sans Serif" an outline face. The quote
is drawn in the outline face at 100 %, 150 % and 200 %, never in the raster
face at one scale and in a fallback at another; every letter keeps its
upright stroke, and a combining mark composes with its letter.

The face is read from inside the program by the start-up tests' probe (see
test_paths)."""

import os
import shutil
import subprocess

import pytest

from test_paths import probe_plugins
from test_program import only_window, settled_band
from wine_desktop import WINE_RUN, Program, WineDesktop, windows_path

# The raster face wine ships, as Windows has it in its Fonts folder.
RASTER_FACE = "/usr/share/wine/fonts/sserife.fon"
OUTLINE_TWIN = "Microsoft Sans Serif"


@pytest.fixture(scope="module")
def windows_fonts(desktop, tmp_path_factory):
    """A prefix of its own with the raster "MS Sans Serif" installed and
    nothing standing in for it, on the suite's screen."""
    fonts = WineDesktop(str(tmp_path_factory.mktemp("fonts") / "prefix"))
    try:
        fonts.start(window_manager=False)
        shutil.copy(RASTER_FACE, os.path.join(fonts.prefix, "drive_c", "windows", "Fonts"))
        wine(fonts, "reg", "delete", r"HKCU\Software\Wine\Fonts\Replacements", "/v", "MS Sans Serif", "/f")
        yield fonts
    finally:
        fonts.stop()


def wine(desktop, *argv):
    subprocess.run(["bash", WINE_RUN] + list(argv), env=desktop.env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    desktop.settle()


def at_dpi(desktop, dpi):
    wine(desktop, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
         "/d", str(dpi), "/f")


def write_quote(directory, text):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "Jokes.TXT"), "wb") as out:
        out.write(text.encode("utf-8") + b"\r\n***\r\n")


@pytest.mark.parametrize("dpi", [96, 144, 192], ids=["100 %", "150 %", "200 %"])
def test_quote_in_the_outline_face_at_every_scale(windows_fonts, program, tmp_path, dpi):
    at_dpi(windows_fonts, dpi)
    write_quote(tmp_path, "Line 16 of 1000")
    report = tmp_path / "shown.txt"
    saved = windows_fonts.env
    windows_fonts.env = dict(saved, QT_PLUGIN_PATH=windows_path(probe_plugins(program)),
                             QT_QPA_GENERIC_PLUGINS="ShownTextsProbe", QUOTESHOW_PROBE_REPORT=windows_path(report))
    try:
        run = Program(windows_fonts, [program], str(tmp_path))
    finally:
        windows_fonts.env = saved
    try:
        # The probe closes the window once it has written what it shows.
        assert run.wait_exit("the probe closed the window") == 0
    finally:
        run.stop()
        at_dpi(windows_fonts, 96)
    shown = dict(line.split("\t", 1) for line in report.read_text(encoding="utf-8").splitlines())
    assert shown["quote"] == "Line 16 of 1000"
    assert shown["quote face"] == OUTLINE_TWIN


def band_pixels(desktop, program, directory, text):
    """The quote band's pixels for a quote of one line, at 100 %."""
    write_quote(directory, text)
    run = Program(desktop, [program], str(directory))
    try:
        window = only_window(desktop, "the quote window")
        left, top, width, height = settled_band(desktop, window)["band"]
        band = [row[left:left + width] for row in desktop.pixels(window)[top:top + height]]
        desktop.key(window, "Return")
        assert run.wait_exit("OK") == 0
        return band
    finally:
        run.stop()


def is_text(pixel):
    """Yellow, or nearly: the quote's colour on the band's black."""
    r, g, b = pixel
    return r >= 128 and g >= 128 and b < 96


def upright_strokes(band, least_height):
    """The upright strokes drawn in the band: runs of neighbouring columns
    that each hold at least `least_height` text pixels one above the other."""
    strokes = 0
    in_stroke = False
    for x in range(len(band[0])):
        run = longest = 0
        for row in band:
            run = run + 1 if is_text(row[x]) else 0
            longest = max(longest, run)
        if longest >= least_height and not in_stroke:
            strokes += 1
        in_stroke = longest >= least_height
    return strokes


def test_every_letter_keeps_its_upright_stroke(windows_fonts, program, tmp_path):
    # The upright stroke of an "L" at 12 pt at 96 dpi is 9 px or more tall
    # in any face; its foot is its only other part.
    band = band_pixels(windows_fonts, program, str(tmp_path), "L" * 20)
    assert upright_strokes(band, 7) == 20


def test_combining_mark_composes(windows_fonts, program, tmp_path):
    composed = band_pixels(windows_fonts, program, str(tmp_path / "composed"), "caf\u00e9 \u00e9t\u00e9")
    combining = band_pixels(windows_fonts, program, str(tmp_path / "combining"), "cafe\u0301 e\u0301te\u0301")
    assert combining == composed
