"""A quote file whose lines end in different ways (lines written on Linux,
quotes appended on Windows, an old Mac line end): every line end counts, so
the window shows the chosen quote alone, never its neighbours or their
"***" lines."""

import re

from window_view import read_form, wait_for_quote_window

MIXED_FILE = (b"First quote,\nwritten on Linux.\n***\n"
              b"Second quote, from Windows.\r\n***\r\n"
              b"Third, after a lone carriage return.\r***\r")

# What the quote label shows for each quote number: its lines one under the other.
SHOWN = {
    1: "First quote,\nwritten on Linux.",
    2: "Second quote, from Windows.",
    3: "Third, after a lone carriage return.",
}


def test_each_quote_shown_alone(desktop, quoteshow, tmp_path):
    (tmp_path / "mixed.txt").write_bytes(MIXED_FILE)
    program = quoteshow(tmp_path, ["mixed.txt"])
    window = wait_for_quote_window(desktop, program)
    form = read_form(desktop, program, window)
    match = re.fullmatch(re.escape("File: mixed.txt  Quote # ") + r"([0-9]+)", form["header"]["name"])
    assert match, f"header {form['header']['name']!r}"
    number = int(match.group(1))
    assert number in SHOWN, f"quote # {number} of a file of three quotes"
    assert form["quote"]["name"] == SHOWN[number]
