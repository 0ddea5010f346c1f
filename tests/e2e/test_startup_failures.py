"""Start-ups that fail: the program shows exactly one message box, captioned
"QuoteShow", with the failure's message, never maps the quote window, and
ends with status 1 once the box is dismissed."""

import shutil

import pytest

from accessible import find_all, walk
from desktop import wait_for
from quote_files import numbered_quotes, write_quote_file
from window_view import centre, press, wait_for_settled_tree, wayland_requests
from xwindows import WindowWatch, click_at, text_property, windows_of

CAPTION = "QuoteShow"
# A path written left to right, which cannot reorder the sentence, stands
# in it as it is; one that could is isolated (U+2068 ... U+2069).
MISSING_JOKES = "Error 53: The file Jokes.TXT does not exist."


def nothing(directory):
    pass


def empty_file(directory):
    (directory / "Jokes.TXT").write_bytes(b"")


def lines(count, name="Jokes.TXT"):
    def prepare(directory):
        write_quote_file(directory / name, numbered_quotes(count))
    return prepare


def beside_the_program(directory, program, sample):
    """A copy of the program with a quote file beside it, started from a
    directory without one: the file beside it must not be used."""
    bin_dir = directory.parent / "bin"
    bin_dir.mkdir()
    shutil.copy2(program, bin_dir / "quoteshow")
    shutil.copy(sample, bin_dir / "Jokes.TXT")
    return bin_dir / "quoteshow"


ROWS = [
    # name, prepare, arguments, message, dismissed by, program copy
    ("missing_default_file", nothing, [], MISSING_JOKES, "enter", None),
    ("missing_named_file_with_blank", nothing, ["no", "such.txt"], "Error 53: The file no such.txt does not exist.",
     "click", None),
    ("quoted_name_keeps_its_quotes", lines(2, "my quotes.txt"), ['"my', 'quotes.txt"'],
     'Error 53: The file "my quotes.txt" does not exist.', "enter", None),
    ("missing_right_to_left_name", nothing, ["שלום.txt"], "Error 53: The file \u2068שלום.txt\u2069 does not exist.",
     "enter", None),
    ("missing_directory", nothing, ["nowhere/Jokes.TXT"], "Error 76 Path not found occurred.", "click", None),
    ("default_file_only_beside_program", nothing, [], MISSING_JOKES, "enter", beside_the_program),
    ("empty_file", empty_file, [], "Error 9 Subscript out of range occurred.", "enter", None),
    ("file_of_32767_lines", lines(32767), [], "Error 6 Overflow occurred.", "click", None),
    ("file_of_32768_lines", lines(32768), [], "Error 6 Overflow occurred.", "enter", None),
]


def shown_leaves(tree):
    """What the box shows, containers aside: its texts and buttons; an icon
    would be a visible image among them."""
    return [(node["role"], node["name"]) for node in walk(tree)
            if not node["children"] and node["extents"] and node["extents"][2] * node["extents"][3] > 0]


@pytest.mark.parametrize("name, prepare, args, message, dismiss, copy", ROWS, ids=[row[0] for row in ROWS])
def test_failure_is_reported_in_one_box(desktop, quoteshow, request, tmp_path, sample,
                                        name, prepare, args, message, dismiss, copy):
    directory = tmp_path / "cwd"
    directory.mkdir()
    prepare(directory)
    binary = copy(directory, request.config.getoption("program"), sample) if copy else None
    with WindowWatch(desktop) as watch:
        program = quoteshow(directory, args, binary)
        watch.pid = program.pid
        box = None
        if not desktop.wayland:
            windows = wait_for(lambda: windows_of(desktop.x, program.pid), "the message box to be mapped")
            assert len(windows) == 1, f"mapped windows while the box is up: {windows}"
            box = windows[0]
            assert text_property(desktop.x, box, "WM_NAME") == CAPTION
            assert text_property(desktop.x, box, "_NET_WM_NAME") == CAPTION
            wait_for(lambda: box in watch.names_seen or watch.errors, "the watch to see the box")
        tree = wait_for_settled_tree(desktop, program, box, lambda tree: find_all(tree, "push button"),
                                     "the message box on the accessibility bus")
        assert shown_leaves(tree) == [("label", message), ("push button", "OK")], \
            "one message, no icon, one OK button"
        if desktop.wayland:
            assert wayland_requests(program, "xdg_toplevel.set_title") == [f'"{CAPTION}"'], "one window, the box"

        assert program.running(), "the program ended while its message box was up"
        if dismiss == "click" and not desktop.wayland:
            click_at(desktop, *centre(find_all(tree, "push button")[0]))
        else:
            press(desktop, program, "Return", box)
        assert program.wait_exit("the program to end after the message box") == 1
    if not desktop.wayland:
        # Caught as events: not even a flash of another window. Under a
        # window manager the one map on the root is the box's frame.
        if desktop.window_manager:
            assert len(watch.root_maps) == 1, f"frames mapped during the run: {watch.root_maps}"
        else:
            assert watch.root_maps == [box], "top-level windows mapped during the run"
        assert not watch.errors, "watching the windows failed"
        assert watch.names_seen == {box: {CAPTION}}, "windows ever mapped, with their names"
