"""Windows paths under wine: "\\" separates names as "/" does, so a path of
Hebrew folders reads in path order in the header, a long path is shortened
at whole names, and the message box's text, copied with Ctrl+C, is the
sentence as it reads, without the isolates and break opportunities that
only shape how it is drawn.

The header is read from inside the program by the start-up tests' probe,
built as a generic plugin that Qt loads when QT_QPA_GENERIC_PLUGINS names
it. The path is typed on cmd's command line, which is Unicode: cmd reads a
batch file in the OEM code page, which holds no Hebrew; wine makes the
command line from its arguments in the locale's character set, UTF-8 here."""

import os

import pytest

from test_program import BOX_TITLE, copied_text, only_window, write_quotes
from wine_desktop import Program, windows_path

UNICODE_LOCALE = {"LC_ALL": "C.UTF-8"}
# One name far wider than the header box, in any face: no break opportunity
# in it, so a header holding it cannot fit.
LONG_NAME = "CollectedSayingsOfPhilosophersPoetsAndComediansFromEveryCenturyAndEveryCornerOfTheWorldVolumeOne"
ISOLATE_OPEN, ISOLATE_CLOSE = "\u2068", "\u2069"


def isolated(text):
    return ISOLATE_OPEN + text + ISOLATE_CLOSE


def probe_plugins(program):
    """Where the build leaves the probe's plugin (tests/windows/CMakeLists.txt)."""
    return os.path.join(os.path.dirname(program), "tests", "windows", "probe-plugins")


@pytest.fixture
def start(desktop):
    """start(argv, cwd, environment): a run of the program with
    `environment` added to the desktop's, ended after the test."""
    started = []

    def run(argv, cwd, environment):
        shared = desktop.env
        desktop.env = dict(shared, **environment)
        try:
            started.append(Program(desktop, argv, str(cwd)))
        finally:
            desktop.env = shared
        return started[-1]

    yield run
    for program_run in started:
        program_run.stop()


def typed(program, argument):
    """The program started by cmd with `argument` (no blanks, which wine
    would quote) typed after its name."""
    return ["cmd", "/c", windows_path(program), argument]


HEADERS = [
    # (id, folders, header as the label holds it)
    # Each name in an isolate of its own inside the path's, which is left
    # to right: on screen the names stand in path order, "שלום" first.
    ("hebrew folders in path order", ["שלום", "עולם"],
     "File: " + isolated(isolated("שלום") + "\\" + isolated("עולם") + "\\" + isolated("Jokes.TXT"))
     + "  Quote # 1"),
    # Keeping two names fits and three does not (any third holds the long
    # one): one from the start, one from the end, "…" for the two between.
    ("long path shortened at whole names", ["Quotes", "2026", LONG_NAME],
     "File: Quotes\\…\\Jokes.TXT  Quote # 1"),
]


@pytest.mark.parametrize("folders,header", [h[1:] for h in HEADERS], ids=[h[0] for h in HEADERS])
def test_header_of_a_backslash_path(start, program, tmp_path, folders, header):
    folder = tmp_path.joinpath(*folders)
    folder.mkdir(parents=True)
    write_quotes(folder / "Jokes.TXT", [["A one-line quote."]])
    report = tmp_path / "shown.txt"
    run = start(typed(program, "\\".join(folders + ["Jokes.TXT"])), tmp_path,
                dict(UNICODE_LOCALE, QT_PLUGIN_PATH=windows_path(probe_plugins(program)),
                     QT_QPA_GENERIC_PLUGINS="ShownTextsProbe", QUOTESHOW_PROBE_REPORT=windows_path(report)))
    # The probe closes the window once it has written what it shows.
    assert run.wait_exit("the probe closed the window") == 0
    shown = dict(line.split("\t", 1) for line in report.read_text(encoding="utf-8").splitlines())
    assert (shown["header"], shown["quote"]) == (header, "A one-line quote.")


def test_copied_message_of_a_missing_file_in_a_hebrew_folder(start, desktop, program, tmp_path):
    (tmp_path / "שלום").mkdir()
    run = start(typed(program, "שלום\\Quotes.TXT"), tmp_path, UNICODE_LOCALE)
    box = only_window(desktop, "the message box")

    copied = copied_text(desktop, box, "Error")
    # The name as typed, in path order, and nothing invisible.
    assert [line.rstrip("\r ") for line in copied.split("\n") if line.strip() and not line.startswith("---")] \
        == [BOX_TITLE, "Error 53: The file שלום\\Quotes.TXT does not exist.", "OK"]

    desktop.key(box, "Return")
    assert run.wait_exit("OK in the message box") == 1
