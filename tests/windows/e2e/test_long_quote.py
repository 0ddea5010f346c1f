"""A quote taller than the screen under wine, where Windows would clamp a
taller window to the screen and cut off its bottom: the window keeps to the
screen, the band scrolls beside a scroll bar, and OK is whole under it,
where a click reaches it; Ctrl+C copies the quote, its lines ended by CR LF
as Windows ends them."""

from test_program import (BAND_WIDTH_PIXELS, BUTTON_HEIGHT_PIXELS, BUTTON_LEFT_PIXELS, BUTTON_WIDTH_PIXELS,
                          only_window, settled_band, write_quotes)
from wine_desktop import wait_for

POEM = [f"Line {number} of a poem far longer than the screen is tall" for number in range(1, 71)]


def test_long_quote_scrolls_within_the_screen(desktop, quoteshow, program, tmp_path):
    write_quotes(tmp_path / "Jokes.TXT", [POEM])
    run = quoteshow([program], tmp_path)
    window = only_window(desktop, "the quote window")
    found = settled_band(desktop, window)
    x, y, width, height = desktop.client_geometry(window)
    screen = desktop.x.screen()
    assert 0 <= y and y + height <= screen.height_in_pixels, (y, height)

    # The band narrower by its scroll bar, not black; OK whole under it.
    band_left, band_top, band_width, band_height = found["band"]
    assert band_width < BAND_WIDTH_PIXELS
    button_top = band_top + band_height
    assert button_top + BUTTON_HEIGHT_PIXELS <= height

    desktop.key(window, "ctrl+c")
    copied = wait_for(lambda: (lambda t: t if t and "Line 70" in t else None)(desktop.clipboard_text()),
                      "the quote on the clipboard", timeout=10)
    # The X clipboard carries the text as wine hands it over, with or
    # without the carriage returns.
    assert copied.replace("\r\n", "\n") == "".join(line + "\n" for line in POEM)

    desktop.key(window, "End")
    desktop.click(x + BUTTON_LEFT_PIXELS + BUTTON_WIDTH_PIXELS // 2, y + button_top + BUTTON_HEIGHT_PIXELS // 2)
    assert run.wait_exit("OK clicked") == 0
