"""The quote drawn whole in its face, in a wine prefix set up as a Windows
desktop is: "MS Sans Serif" there is the system's raster face, as on
Windows, and "Microsoft Sans Serif" an outline face. Every letter keeps its
left edge, and a combining mark composes with its letter."""

import os
import shutil
import subprocess

import pytest

from test_program import only_window, settled_band
from wine_desktop import WINE_RUN, Program, WineDesktop

# The raster face wine ships, as Windows has it in its Fonts folder.
RASTER_FACE = "/usr/share/wine/fonts/sserife.fon"


@pytest.fixture(scope="module")
def windows_fonts(desktop, tmp_path_factory):
    """A prefix of its own with the raster "MS Sans Serif" installed and
    nothing standing in for it, on the suite's screen."""
    fonts = WineDesktop(str(tmp_path_factory.mktemp("fonts") / "prefix"))
    try:
        fonts.start(window_manager=False)
        shutil.copy(RASTER_FACE, os.path.join(fonts.prefix, "drive_c", "windows", "Fonts"))
        subprocess.run(["bash", WINE_RUN, "reg", "delete", r"HKCU\Software\Wine\Fonts\Replacements",
                        "/v", "MS Sans Serif", "/f"], env=fonts.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        fonts.settle()
        yield fonts
    finally:
        fonts.stop()


def band_pixels(fonts, program, directory, text):
    """The quote band's pixels for a quote of one line."""
    with open(directory / "Jokes.TXT", "wb") as out:
        out.write(text.encode("utf-8") + b"\r\n***\r\n")
    run = Program(fonts, [program], str(directory))
    try:
        window = only_window(fonts, "the quote window")
        left, top, width, height = settled_band(fonts, window)["band"]
        pixels = fonts.pixels(window)
        band = [row[left:left + width] for row in pixels[top:top + height]]
        fonts.key(window, "Return")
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
    that hold at least `least_height` text pixels one above the other."""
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
    band = band_pixels(windows_fonts, program, tmp_path, "L" * 20)
    assert upright_strokes(band, 7) == 20


def test_combining_mark_composes(windows_fonts, program, tmp_path):
    (tmp_path / "composed").mkdir()
    (tmp_path / "combining").mkdir()
    composed = band_pixels(windows_fonts, program, tmp_path / "composed", "caf\u00e9 \u00e9t\u00e9")
    combining = band_pixels(windows_fonts, program, tmp_path / "combining", "cafe\u0301 e\u0301te\u0301")
    assert combining == composed
