"""The window against the screen and the user's hand: on a screen narrower
than the window it takes the screen's width and keeps the quote band and
OK wholly on it; squeezed by hand it keeps its arranged size; a quote
taller than the window system lets a window be, counted in device pixels,
is shown and scrolls at any scale."""

import pytest

from accessible import find_all, snapshot, wait_for_tree
from desktop import wait_for
from quote_files import display_text, write_quote_file
from window_view import press, read_form, wait_for_quote_window
from xwindows import client_geometry, windows_of

X11 = ("x11", "openbox", "openbox-tall")

# A long line wraps, a Hebrew one stands at the band's right edge.
QUOTE = ["It is a truth universally acknowledged, that a single man in possession of a good fortune, "
         "must be in want of a wife.",
         "שלום עולם, זו שורה בעברית שמיושרת לימין.",
         "Short line.",
         "***"]


def shown(desktop, quoteshow, directory, extra_env=None):
    write_quote_file(directory / "Jokes.TXT", QUOTE)
    program = quoteshow(directory, extra_env=extra_env)
    return program, wait_for_quote_window(desktop, program)


def inside(node, area):
    x, y, width, height = node["extents"]
    left, top, area_width, area_height = area
    return left <= x and x + width <= left + area_width and top <= y and y + height <= top + area_height


def test_narrow_screen_keeps_band_and_button_on_it(desktop, quoteshow, tmp_path):
    # At scale 2 the 1280-px screen is 640 logical pixels wide, less than
    # the window's 756: the window takes the screen's width.
    program, window = shown(desktop, quoteshow, tmp_path, {"QT_SCALE_FACTOR": "2"})
    screen = desktop.x.screen()

    def fitted():
        tree = snapshot(desktop, program.pid)
        if tree is None or len(find_all(tree, "label")) != 2 or len(find_all(tree, "push button")) != 1:
            return None
        (node,) = tree["children"]
        quote = sorted(find_all(tree, "label"), key=lambda label: label["extents"][1])[1]
        (button,) = find_all(tree, "push button")
        if not desktop.wayland:
            # The X server's client area, in device pixels, on the screen.
            x, y, width, height = client_geometry(desktop, window)
            if not (0 <= x and x + width <= screen.width_in_pixels):
                return None
        # The accessible extents are all in one unit, whichever it is.
        if not (inside(quote, node["extents"]) and inside(button, node["extents"])):
            return None
        return node, quote

    node, quote = wait_for(fitted, "the band and the button inside a window on the screen", timeout=10)
    # Narrower than the window at scale 2 on a wide screen, in either unit.
    assert node["extents"][2] < 756
    assert quote["name"] == "\n".join(QUOTE[:-1])


@pytest.mark.only_on(*X11)
def test_squeezed_window_keeps_its_size(desktop, quoteshow, tmp_path):
    program, window = shown(desktop, quoteshow, tmp_path)
    read_form(desktop, program, window)  # settled where the program put it
    arranged = client_geometry(desktop, window)[2:]

    # What a window manager keeps to: the least size the window asks for.
    hints = desktop.x.create_resource_object("window", window).get_wm_normal_hints()
    assert (hints.min_width, hints.min_height) == arranged

    # Without a window manager the squeeze happens; the program undoes it.
    desktop.run(["xdotool", "windowsize", str(window), "400", "90"], check=True)
    wait_for(lambda: client_geometry(desktop, window)[2:] == arranged, f"the window back at {arranged}")
    form = read_form(desktop, program, window)
    assert inside(form["button"], form["window"]["extents"]), f"the button is cut off: {form}"
    assert program.running()


def test_quote_taller_than_any_window_at_scale_2_scrolls(desktop, quoteshow, tmp_path):
    # 900 lines need about 17,200 logical pixels, past the 32,767 device
    # pixels a window system takes at scale 2; the band scrolls, so no
    # window need be that tall.
    lines = [f"Line {number} of a tall quote" for number in range(900)]
    write_quote_file(tmp_path / "Jokes.TXT", lines + ["***"])
    program = quoteshow(tmp_path, extra_env={"QT_SCALE_FACTOR": "2"})
    window = wait_for_quote_window(desktop, program)

    def scrolling(tree):
        # The accessible extents are all in one unit, whichever it is.
        if len(find_all(tree, "label")) != 2 or len(find_all(tree, "push button")) != 1:
            return False
        (node,) = tree["children"]
        (button,) = find_all(tree, "push button")
        return inside(button, node["extents"]) and find_all(tree, "scroll bar")

    tree = wait_for_tree(desktop, program, scrolling, "OK in the window under a scrolling band")
    quote = sorted(find_all(tree, "label"), key=lambda label: label["extents"][1])[1]
    assert quote["name"] == display_text(lines)

    press(desktop, program, "End", window)
    press(desktop, program, "Return", window)
    assert program.wait_exit("the program to end") == 0
