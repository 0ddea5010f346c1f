"""The quote window of a real run: its title, the header with the file name
and quote number, the quote itself and the OK button, read from outside
through the X server or the Wayland protocol log and the accessibility bus."""

import re
import shutil

import pytest

from quote_files import display_text, numbered_quotes, read_quotes, write_quote_file
from suite import BUILD
from window_view import APP_ID, centre, press, read_form, wait_for_quote_window, wayland_requests
from xwindows import click_at, text_property, windows_of


def default_file(directory, sample):
    shutil.copy(sample, directory / "Jokes.TXT")
    return [], directory / "Jokes.TXT", "Jokes.TXT"


def blank_in_name_given_as_two_words(directory, sample):
    # The shell splits an unquoted "my quotes.txt" in two; the program joins
    # the words again with a blank.
    write_quote_file(directory / "my quotes.txt", ["The only quote,", "written on two lines.", "***"])
    return ["my", "quotes.txt"], directory / "my quotes.txt", "my quotes.txt"


def largest_file_still_shown(directory, sample):
    # 32766 lines is the most the line counter allows for a file that is
    # shown; one line more fails (see the start-up failures).
    write_quote_file(directory / "many.txt", numbered_quotes(32766))
    return ["many.txt"], directory / "many.txt", "many.txt"


@pytest.mark.parametrize("prepare", [default_file, blank_in_name_given_as_two_words, largest_file_still_shown],
                         ids=lambda prepare: prepare.__name__)
def test_window_shows_a_quote_of_the_file(desktop, quoteshow, tmp_path, sample, prepare):
    args, path, header_name = prepare(tmp_path, sample)
    program = quoteshow(tmp_path, args)
    window = wait_for_quote_window(desktop, program)
    if desktop.wayland:
        assert wayland_requests(program, "xdg_toplevel.set_title") == [f'"{BUILD["title"]}"']
        assert wayland_requests(program, "xdg_toplevel.set_app_id") == [f'"{APP_ID}"']
    else:
        assert text_property(desktop.x, window, "WM_NAME") == BUILD["title"]
        assert text_property(desktop.x, window, "_NET_WM_NAME") == BUILD["title"]
        assert windows_of(desktop.x, program.pid) == [window], "the program maps one window"

    form = read_form(desktop, program, window)
    # A name written left to right needs no isolates.
    match = re.fullmatch(re.escape(f"File: {header_name}  Quote # ") + r"([0-9]+)",
                         form["header"]["name"])
    assert match, f"header {form['header']['name']!r} is not 'File: {header_name}  Quote # <n>'"
    quotes = read_quotes(path)
    number = int(match.group(1))
    assert 1 <= number <= len(quotes)
    assert form["quote"]["name"] == display_text(quotes[number - 1])
    assert form["button"]["name"] == "OK"

    # The run ends as the user ends it; the status tells a script all went well.
    if desktop.wayland:
        press(desktop, program, "Return")
    else:
        click_at(desktop, *centre(form["button"]))
    assert program.wait_exit("the program to end after OK") == 0
    if not desktop.wayland:
        assert windows_of(desktop.x, program.pid) == [], "no window left after the run"
