"""The arranged window measured on each desktop at 96 dpi, where 15 twips make
a pixel: the stored sizes, the button right under the quote, and the height
the window takes with the frame around it. The outer height is the button's
bottom + 460 twips while the frame fits in that; a taller frame (Wayland's
drawn decorations, a tall title bar) makes the window grow instead, so that
the client area still reaches 90 twips below the button."""

import pytest

from desktop import wait_for
from quote_files import write_quote_file
from window_view import read_form, wait_for_quote_window, wayland_requests
from xwindows import client_geometry, frame_extents

SCREEN_WIDTH_PIXELS = 1280
SCREEN_HEIGHT_PIXELS = 1024
# 11340, 360, 960 and 10800 twips.
CLIENT_WIDTH_PIXELS = 756
LABEL1_LEFT_PIXELS = 24
LABEL1_TOP_PIXELS = 64
LABEL1_WIDTH_PIXELS = 720
# With Label1 h px high: the button's top is 960 + 15 h + 1 twips, which
# rounds to Label1's bottom; the outer height is that + 495 + 460 twips,
# 127.7 px + h; the client area reaches at least 495 + 90 twips below the
# button's top, 103.1 px + h.
OUTER_HEIGHT_OVER_LABEL1_PIXELS = 128
LEAST_CLIENT_HEIGHT_OVER_LABEL1_PIXELS = 103

ONE_LINE = ["A one-line quote."]
FOUR_LINES = ["First line,", "second line,", "third line,", "fourth line."]


@pytest.fixture(autouse=True, scope="module")
def screen_of_96_dpi(desktop):
    """The pixel figures above hold for this screen only."""
    screen = desktop.x.screen()
    assert (screen.width_in_pixels, screen.height_in_pixels) == (SCREEN_WIDTH_PIXELS, SCREEN_HEIGHT_PIXELS)
    assert round(screen.width_in_pixels * 25.4 / screen.width_in_mms) == 96
    assert round(screen.height_in_pixels * 25.4 / screen.height_in_mms) == 96


def frame_of(desktop, program, window, client_height):
    """The frame's left, right, top and top + bottom in pixels; None until
    known. On Wayland Qt draws the frame into the window's surface: its top +
    bottom is the window geometry told to the compositor less the client area."""
    if desktop.wayland:
        geometries = wayland_requests(program, "xdg_surface.set_window_geometry")
        if not geometries:
            return None
        height = int(geometries[-1].split(",")[3])
        return {"vertical": height - client_height}
    extents = frame_extents(desktop, window) if desktop.window_manager else (0, 0, 0, 0)
    return extents and {"left": extents[0], "right": extents[1], "top": extents[2],
                        "vertical": extents[2] + extents[3]}


def measure(desktop, program, window):
    """Everything in pixels: the client area from the X server (on Wayland
    from the accessibility bus), the controls relative to it."""
    form = read_form(desktop, program, window)
    if desktop.wayland:
        x, y, width, height = form["window"]["extents"]
    else:
        x, y, width, height = client_geometry(desktop, window)
    frame = frame_of(desktop, program, window, height)
    if frame is None:
        return None

    def relative(node):
        left, top, node_width, node_height = node["extents"]
        return {"x": left - x, "y": top - y, "width": node_width, "height": node_height}

    return {"client": {"x": x, "y": y, "width": width, "height": height}, "frame": frame,
            "label1": relative(form["quote"]), "button": relative(form["button"])}


def expected(m, desktop):
    """What the rules give for the measured label height and frame."""
    label_height = m["label1"]["height"]
    outer_height = max(label_height + OUTER_HEIGHT_OVER_LABEL1_PIXELS,
                       label_height + LEAST_CLIENT_HEIGHT_OVER_LABEL1_PIXELS + m["frame"]["vertical"])
    values = {
        "client width": CLIENT_WIDTH_PIXELS,
        "Label1 left": LABEL1_LEFT_PIXELS,
        "Label1 top": LABEL1_TOP_PIXELS,
        "Label1 width": LABEL1_WIDTH_PIXELS,
        "button top": LABEL1_TOP_PIXELS + label_height,
        "client height": outer_height - m["frame"]["vertical"],
    }
    if not desktop.wayland:  # where the compositor puts a window is its own affair
        outer_width = CLIENT_WIDTH_PIXELS + m["frame"]["left"] + m["frame"]["right"]
        values["outer left (centred)"] = (SCREEN_WIDTH_PIXELS - outer_width) // 2
        values["outer top (centred)"] = (SCREEN_HEIGHT_PIXELS - outer_height) // 2
    return values


def actual(m, desktop):
    client = m["client"]
    values = {
        "client width": client["width"],
        "Label1 left": m["label1"]["x"],
        "Label1 top": m["label1"]["y"],
        "Label1 width": m["label1"]["width"],
        "button top": m["button"]["y"],
        "client height": client["height"],
    }
    if not desktop.wayland:
        values["outer left (centred)"] = client["x"] - m["frame"]["left"]
        values["outer top (centred)"] = client["y"] - m["frame"]["top"]
    return values


def arranged(desktop, quoteshow, directory, quote_lines):
    """The measurements once the window has settled: a window manager frames
    the window after it is mapped and the program then fits itself to that
    frame."""
    directory.mkdir()
    write_quote_file(directory / "Jokes.TXT", quote_lines + ["***"])
    program = quoteshow(directory)
    window = wait_for_quote_window(desktop, program)
    latest = {}

    def settled():
        latest["m"] = measure(desktop, program, window)
        return latest["m"] and expected(latest["m"], desktop) == actual(latest["m"], desktop)

    try:
        wait_for(settled, "the window to take its arranged geometry", timeout=5)
    except AssertionError:
        if not latest.get("m"):
            raise  # the caller reports a window that settled elsewhere
    return latest["m"]


@pytest.mark.parametrize("quote_lines", [ONE_LINE, FOUR_LINES], ids=["one_line", "four_lines"])
def test_window_is_arranged_around_the_quote(desktop, quoteshow, tmp_path, quote_lines):
    m = arranged(desktop, quoteshow, tmp_path / "quote", quote_lines)
    button, client = m["button"], m["client"]
    assert 0 <= button["x"] and button["x"] + button["width"] <= client["width"] and 0 <= button["y"] \
        and button["y"] + button["height"] <= client["height"], f"the button is cut off: measured {m}"
    wrong = {what: f"{value} px, expected {expected(m, desktop)[what]} px"
             for what, value in actual(m, desktop).items() if value != expected(m, desktop)[what]}
    assert not wrong, f"{wrong}; measured {m}"


def test_window_grows_with_the_quote(desktop, quoteshow, tmp_path):
    # Three more lines: the label grows by three lines, the button moves down
    # and the window grows by just as much.
    one = arranged(desktop, quoteshow, tmp_path / "one", ONE_LINE)
    four = arranged(desktop, quoteshow, tmp_path / "four", FOUR_LINES)
    growth = four["label1"]["height"] - one["label1"]["height"]
    assert abs(growth - 3 * one["label1"]["height"]) <= 3, f"Label1 {one['label1']} then {four['label1']}"
    assert four["button"]["y"] - one["button"]["y"] == growth
    assert four["client"]["height"] - one["client"]["height"] == growth
