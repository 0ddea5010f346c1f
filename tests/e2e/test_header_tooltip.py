"""The header's tooltip, built only when the pointer rests on the header:
it then appears, in a window of its own, holding the whole header, also
where the box shows the path shortened."""

import shutil

import pytest

from accessible import find_all, wait_for_tree
from desktop import wait_for
from window_view import centre, read_form, wait_for_quote_window
from xwindows import focus, windows_of

X11 = ("x11", "openbox", "openbox-tall")


@pytest.mark.only_on(*X11)
def test_tooltip_shows_the_whole_header_on_hover(desktop, quoteshow, tmp_path, sample):
    folder = tmp_path / "a folder with a rather long name" / "and another one below it"
    folder.mkdir(parents=True)
    shutil.copy(sample, folder / "Jokes.TXT")
    path = str(folder / "Jokes.TXT")
    program = quoteshow(tmp_path, [path])
    window = wait_for_quote_window(desktop, program)
    form = read_form(desktop, program, window)
    header = form["header"]
    # The whole header; the path is written left to right, so as it is.
    assert header["name"].startswith(f"File: {path}  Quote # "), header
    # Nothing built yet: the description falls back on the tooltip.
    assert header["description"] == "", header

    # Qt shows tooltips in the active window only; without a window manager
    # nothing activates it.
    focus(desktop, window)
    desktop.run(["xdotool", "mousemove", *map(str, centre(header))], check=True)
    wait_for(lambda: len(windows_of(desktop.x, program.pid)) == 2, "the tooltip's window to be mapped")

    def described(tree):
        labels = sorted(find_all(tree, "label"), key=lambda node: node["extents"][1])
        return labels and labels[0]["name"] == header["name"] and labels[0]["description"] and labels[0]

    tree = wait_for_tree(desktop, program, described, "the header's tooltip on the accessibility bus")
    shown = described(tree)["description"]
    # Broken into lines that fit the screen (U+2028), nothing else added.
    assert shown.replace("\u2028", "") == header["name"]
    assert program.running()
