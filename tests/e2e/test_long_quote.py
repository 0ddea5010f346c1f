"""A quote taller than the screen, as a long poem is: the window keeps to
the screen with OK in view, the band scrolls under a scroll bar, a screen
reader still reads the whole quote; and Ctrl+C copies the quote."""

import pytest

from accessible import find_all, wait_for_tree
from desktop import wait_for
from quote_files import display_text, write_quote_file
from window_view import press, read_form, wait_for_quote_window
from xwindows import client_geometry, frame_extents

X11 = ("x11", "openbox", "openbox-tall")

POEM = [f"Line {number} of a poem far longer than the screen is tall" for number in range(1, 71)]


def inside(node, area):
    x, y, width, height = node["extents"]
    left, top, area_width, area_height = area
    return left <= x and x + width <= left + area_width and top <= y and y + height <= top + area_height


def test_long_quote_scrolls_within_the_screen(desktop, quoteshow, tmp_path):
    write_quote_file(tmp_path / "Jokes.TXT", POEM + ["***"])
    program = quoteshow(tmp_path)
    window = wait_for_quote_window(desktop, program)
    form = read_form(desktop, program, window)
    screen = desktop.x.screen()

    if window is not None:
        # The frame and all on the 1280 x 1024 screen.
        x, y, width, height = client_geometry(desktop, window)
        left, right, top, bottom = frame_extents(desktop, window) or (0, 0, 0, 0)
        assert 0 <= x - left and x + width + right <= screen.width_in_pixels, (x, width, left, right)
        assert 0 <= y - top and y + height + bottom <= screen.height_in_pixels, (y, height, top, bottom)
    else:
        assert form["window"]["extents"][3] <= screen.height_in_pixels
    # OK whole in the window, under the band; the whole quote read out.
    assert inside(form["button"], form["window"]["extents"]), form
    assert form["quote"]["name"] == display_text(POEM)

    tree = wait_for_tree(desktop, program, lambda tree: find_all(tree, "scroll bar"), "the band's scroll bar")
    (bar,) = find_all(tree, "scroll bar")
    assert inside(bar, form["window"]["extents"])
    assert bar["extents"][1] + bar["extents"][3] <= form["button"]["extents"][1]

    # Scrolled to the end, then ended with Enter: OK kept the focus.
    press(desktop, program, "End", window)
    press(desktop, program, "Return", window)
    assert program.wait_exit("the program to end") == 0


@pytest.mark.only_on(*X11)
def test_ctrl_c_copies_the_quote(desktop, quoteshow, tmp_path):
    quote = ["First line of the quote", "שורה שנייה בעברית", "  indented   third line"]
    write_quote_file(tmp_path / "Jokes.TXT", quote + ["***"])
    program = quoteshow(tmp_path)
    window = wait_for_quote_window(desktop, program)
    read_form(desktop, program, window)

    press(desktop, program, "ctrl+c", window)

    def copied():
        # The program owns the clipboard while it runs; xclip asks it.
        result = desktop.run(["xclip", "-o", "-selection", "clipboard"])
        return result.stdout if result.returncode == 0 and result.stdout else None

    assert wait_for(copied, "the quote on the clipboard") == "".join(line + "\n" for line in quote)
    assert program.running(), "copying ended the program"
