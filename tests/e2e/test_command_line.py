"""The two words a terminal user tries first: `quoteshow --help` prints a
short usage and `quoteshow --version` the version on standard output, with
status 0 and no display at all; a file really named so is a quote file."""

import os
import subprocess

import pytest

from quote_files import write_quote_file
from suite import BUILD
from window_view import read_form, wait_for_quote_window

def run_without_display(binary, directory, args):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(directory), "LANG": "C.UTF-8"}
    return subprocess.run([binary, *args], cwd=directory, env=env, capture_output=True, timeout=30,
                          stdin=subprocess.DEVNULL)


@pytest.mark.parametrize("word", ["--help", "--version"])
def test_answered_on_standard_output(request, tmp_path, word):
    result = run_without_display(request.config.getoption("program"), tmp_path, [word])
    assert (result.returncode, result.stderr) == (0, b"")
    text = result.stdout.decode()
    if word == "--version":
        assert text == f"quoteshow {BUILD['version']}\n"
    else:
        assert text.startswith("Usage: quoteshow [FILE]\n")
        for needed in ("Jokes.TXT", "***", "share/quoteshow/Jokes.TXT", "Exit status: 0", "--version"):
            assert needed in text, f"{needed!r} not in the usage:\n{text}"
    assert os.listdir(tmp_path) == [], "nothing written"


@pytest.mark.parametrize("args", [["--help", "me"], ["--Version"]], ids=["more_words", "other_case"])
def test_anything_else_is_a_path(request, tmp_path, args):
    # Without a display the path is not even looked at: status 1, nothing on
    # standard output.
    result = run_without_display(request.config.getoption("program"), tmp_path, args)
    assert (result.returncode, result.stdout) == (1, b"")
    assert b"cannot open a display" in result.stderr


@pytest.mark.parametrize("word", ["--help", "--version"])
def test_file_of_that_name_is_shown(desktop, quoteshow, tmp_path, word):
    write_quote_file(tmp_path / word, ["A quote in a file named " + word, "***"])
    program = quoteshow(tmp_path, [word])
    window = wait_for_quote_window(desktop, program)
    form = read_form(desktop, program, window)
    assert form["header"]["name"] == f"File: {word}  Quote # 1"
    assert form["quote"]["name"] == "A quote in a file named " + word
