"""quoteshow.exe under wine: the window with the title of its version
resource, its client area as arranged at 96 dpi, and OK ending the program
with status 0; every failure as one message box with the exact text, and
status 1; the argument text kept as typed, but for a path in one pair of
quotation marks; the program's name read as Windows reads it; the help in
the console the program was started from, or in a message box. Arguments
are typed into a batch file, which keeps the command line as written; wine's
own start-up would quote each argument its own way."""

import os
import pty
import re
import shutil
import subprocess

import pytest

from suite import BUILD
from wine_desktop import WINE_RUN, wait_for, windows_path

BOX_TITLE = "QuoteShow"
# 11340 twips wide at 15 twips a pixel; the quote band 360 twips in, 960
# down, 10800 wide; the OK button 1815 x 495 twips, 4680 in, right under the
# band; at least 90 twips of client area below it.
CLIENT_WIDTH_PIXELS = 756
BAND_LEFT_PIXELS, BAND_TOP_PIXELS, BAND_WIDTH_PIXELS = 24, 64, 720
BUTTON_LEFT_PIXELS, BUTTON_WIDTH_PIXELS, BUTTON_HEIGHT_PIXELS = 312, 121, 33
LEAST_MARGIN_BELOW_BUTTON_PIXELS = 6
SCREEN_WIDTH_PIXELS = 1280


def write_quotes(path, quotes):
    with open(path, "wb") as out:
        for lines in quotes:
            out.write(b"".join(line.encode() + b"\r\n" for line in lines) + b"***\r\n")


def batch_file(directory, program, tail, name=None):
    """A batch file that starts the program with `tail` as typed after its
    name (by default the whole path in quotation marks) and ends with the
    program's status."""
    path = os.path.join(directory, "start.bat")
    name = name or f'"{windows_path(program)}"'
    with open(path, "wb") as out:
        out.write(f'@{name} {tail}\r\n@exit %ERRORLEVEL%\r\n'.encode())
    return ["cmd", "/c", windows_path(path)]


def copied_text(desktop, box, containing):
    """The message box's text as Qt copies it (Ctrl+C): title, text and
    buttons between rules of dashes."""
    desktop.key(box, "ctrl+c")
    return wait_for(lambda: (lambda t: t if t and containing in t else None)(desktop.clipboard_text()),
                    "the message box's text on the clipboard", timeout=10)


def only_window(desktop, what):
    windows = wait_for(lambda: desktop.program_windows(), what)
    # A second window would show within the same moment as the first.
    wait_for(lambda: desktop.title(windows[0]), "the window's title")
    assert len(desktop.program_windows()) == 1
    return windows[0]


def settled_band(desktop, window):
    """The band once two reads in a row agree: the window may still be
    fitting itself to the frame the window manager gave it."""
    reads = []

    def stable():
        reads.append(band_and_button(desktop, window))
        return reads[-1] if len(reads) > 1 and reads[-1] and reads[-1] == reads[-2] else None
    return wait_for(stable, "the quote band to be drawn and settled")


def band_and_button(desktop, window):
    """The quote band's and the button's place, read from the pixels: the
    band is the black rectangle, the button the first row under it."""
    pixels = desktop.pixels(window)
    column = BAND_LEFT_PIXELS + 2
    # A window not yet painted is black all over: wait for the form's own
    # background above and below the band.
    if (0, 0, 0) in (pixels[0][column], pixels[-1][column]):
        return None
    black = [y for y in range(len(pixels)) if pixels[y][column] == (0, 0, 0)]
    band_top, band_bottom = black[0], black[-1] + 1
    band_row = pixels[band_top + 1]
    band_left = next(x for x in range(len(band_row)) if band_row[x] == (0, 0, 0))
    band_right = max(x for x in range(len(band_row)) if band_row[x] == (0, 0, 0)) + 1
    return {"band": (band_left, band_top, band_right - band_left, band_bottom - band_top),
            "client height": len(pixels)}


@pytest.mark.parametrize("end", ["Return", "click"])
def test_window_shows_and_ok_ends_it(desktop, quoteshow, program, tmp_path, end):
    write_quotes(tmp_path / "Jokes.TXT", [["A one-line quote."]])
    run = quoteshow([program], tmp_path)
    window = only_window(desktop, "the quote window")
    assert desktop.title(window) == BUILD["title"]

    x, y, width, height = wait_for(
        lambda: (lambda g: g if g[2] == CLIENT_WIDTH_PIXELS else None)(desktop.client_geometry(window)),
        "the window to take its arranged width")
    # Centred: the frame is as wide on either side.
    assert abs(x + width / 2 - SCREEN_WIDTH_PIXELS / 2) <= 1
    found = settled_band(desktop, window)
    band_left, band_top, band_width, band_height = found["band"]
    assert (band_left, band_top, band_width) == (BAND_LEFT_PIXELS, BAND_TOP_PIXELS, BAND_WIDTH_PIXELS)
    button_bottom = band_top + band_height + BUTTON_HEIGHT_PIXELS
    assert height - button_bottom >= LEAST_MARGIN_BELOW_BUTTON_PIXELS

    if end == "Return":
        desktop.key(window, "Return")
    else:
        desktop.click(x + BUTTON_LEFT_PIXELS + BUTTON_WIDTH_PIXELS // 2,
                      y + band_top + band_height + BUTTON_HEIGHT_PIXELS // 2)
    assert run.wait_exit(f"OK ({end})") == 0


def test_window_grows_with_the_quote(desktop, quoteshow, program, tmp_path):
    heights = {}
    for lines in (["One line."], ["First line,", "second line,", "third line,", "fourth line."]):
        directory = tmp_path / str(len(lines))
        directory.mkdir()
        write_quotes(directory / "Jokes.TXT", [lines])
        run = quoteshow([program], directory)
        window = only_window(desktop, "the quote window")
        found = settled_band(desktop, window)
        heights[len(lines)] = (found["band"][3], desktop.client_geometry(window)[3])
        desktop.key(window, "Return")
        assert run.wait_exit("OK") == 0
    band_growth = heights[4][0] - heights[1][0]
    assert band_growth > 0
    # The window grows by exactly what the band grows.
    assert heights[4][1] - heights[1][1] == band_growth


def no_file(directory):
    pass


def empty_file(directory):
    open(os.path.join(directory, "Jokes.TXT"), "wb").close()


def lines(count):
    def prepare(directory):
        with open(os.path.join(directory, "Jokes.TXT"), "wb") as out:
            out.write(b"".join(b"line %d\r\n" % i for i in range(count)))
    return prepare


def folder(directory):
    os.mkdir(os.path.join(directory, "folder"))


def sample_as(name):
    def prepare(directory):
        shutil.copy(os.path.join(os.path.dirname(__file__), "..", "..", "..", "examples", "Jokes.TXT"),
                    os.path.join(directory, name))
    return prepare


FAILURES = [
    # (id, prepare, typed argument or None, message)
    # A path written left to right needs no isolates; none are copied anyway.
    ("missing default file", no_file, None, "Error 53: The file Jokes.TXT does not exist."),
    ("missing file named", no_file, "Quotes.TXT", "Error 53: The file Quotes.TXT does not exist."),
    ("missing folder", no_file, r"no-folder\Jokes.TXT", "Error 76 Path not found occurred."),
    ("a folder", folder, "folder", "Error 75 Path/File access error occurred."),
    ("empty file", empty_file, None, "Error 9 Subscript out of range occurred."),
    ("40,000 lines", lines(40000), None, "Error 6 Overflow occurred."),
    # Typed as is, blanks and all: the name is the whole rest of the line.
    ("blanks kept", no_file, "two  blanks .TXT",
     "Error 53: The file two  blanks .TXT does not exist."),
    # Quotation marks that are not one pair around the whole text stay part
    # of the name, which they make invalid on Windows, though the file
    # without them is there.
    ("quotation marks kept", sample_as("My Quotes.TXT"), '"My Quotes".TXT',
     "Error 52 Bad file name or number occurred."),
    ("opening mark only", sample_as("My Quotes.TXT"), '"My Quotes.TXT',
     "Error 52 Bad file name or number occurred."),
    # Devices: a serial line or the console would wait for input forever.
    ("COM1", no_file, "COM1", "Error 68 Device unavailable occurred."),
    ("AUX", no_file, "AUX", "Error 68 Device unavailable occurred."),
    ("CON", no_file, "CON", "Error 68 Device unavailable occurred."),
]


@pytest.mark.parametrize("prepare,typed,message", [f[1:] for f in FAILURES], ids=[f[0] for f in FAILURES])
def test_failure_is_one_message_box(desktop, quoteshow, program, tmp_path, prepare, typed, message):
    prepare(str(tmp_path))
    argv = [program] if typed is None else batch_file(str(tmp_path), program, typed)
    run = quoteshow(argv, tmp_path)
    box = only_window(desktop, "the message box")
    assert desktop.title(box) == BOX_TITLE

    copied = copied_text(desktop, box, message)
    # Qt puts blanks after each button's text.
    shown = [line.rstrip("\r ") for line in copied.split("\n") if line.strip() and not line.startswith("---")]
    assert shown == [BOX_TITLE, message, "OK"]

    desktop.key(box, "Return")
    assert run.wait_exit("OK in the message box") == 1
    assert not desktop.program_windows()


def quote_in(directory, *folders):
    """Jokes.TXT with one quote in directory/folders...; its Windows path."""
    folder = os.path.join(directory, *folders)
    os.makedirs(folder)
    write_quotes(os.path.join(folder, "Jokes.TXT"), [["A quote from far away."]])
    return windows_path(os.path.join(folder, "Jokes.TXT"))


def quoted(program, path):
    return f'"{program}"', f'"{path}"'


def name_quoted_in_part(program, path):
    # As "C:\Program Files"\QuoteShow\quoteshow.exe: the quoted part and what
    # follows it are all the program's name. The path is typed bare.
    folder, name = program.rsplit("\\", 1)
    return f'"{folder}"\\{name}', path


LONG_FOLDERS = ("a" * 100, "b b" * 33, "c" * 100)

SHOWN = [
    # (id, folders of the quote file, (program's name, argument) as typed)
    # As Explorer passes a dropped file, an "Open with" choice or a shortcut's %1.
    ("Explorer's quoted path", ("My Quotes",), quoted),
    ("path of more than 300 characters", LONG_FOLDERS, quoted),
    ("program's name quoted in part", ("My Quotes",), name_quoted_in_part),
    # cmd passes the blank before a redirection as part of the line.
    ("quoted path before a redirection", ("My Quotes",),
     lambda program, path: (f'"{program}"', f'"{path}" >nul')),
]


@pytest.mark.parametrize("folders,typed", [s[1:] for s in SHOWN], ids=[s[0] for s in SHOWN])
def test_quote_shown(desktop, quoteshow, program, tmp_path, folders, typed):
    path = quote_in(str(tmp_path), *folders)
    if folders is LONG_FOLDERS:
        assert len(path) > 300
    name, argument = typed(windows_path(program), path)
    run = quoteshow(batch_file(str(tmp_path), program, argument, name=name), tmp_path)
    # A failure would be a message box titled as the product.
    window = only_window(desktop, "the quote window")
    assert desktop.title(window) == BUILD["title"]
    desktop.key(window, "Return")
    assert run.wait_exit("OK") == 0


USAGE_FIRST_LINE = "Usage: quoteshow.exe [FILE]"


def check_usage(text):
    assert text.startswith(USAGE_FIRST_LINE + "\r\n"), text
    for needed in ("Jokes.TXT", "***", "beside quoteshow.exe", r"%LOCALAPPDATA%\Programs\QuoteShow",
                   "Explorer", "Exit status: 0", "/?", "--version"):
        assert needed in text, f"{needed!r} not in the usage:\n{text}"
    for linux in ("/usr/share", "display", "directory"):
        assert linux not in text, f"{linux!r} in the usage:\n{text}"


# The console's cursor and title sequences around what was written.
CONSOLE_CONTROLS = re.compile(r"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07]*\x07)")


def run_in_console(desktop, argv, cwd):
    """Runs argv under wine with a terminal as its console; what the console
    showed, without its control sequences."""
    controller, terminal = pty.openpty()
    try:
        process = desktop.start_program(argv, cwd, stdin=terminal, stdout=terminal, stderr=terminal)
    finally:
        os.close(terminal)
    shown = b""
    try:
        while True:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # the terminal's last holder has ended
                break
            if not chunk:
                break
            shown += chunk
        return process.wait(timeout=120), CONSOLE_CONTROLS.sub("", shown.decode(errors="replace"))
    finally:
        os.close(controller)
        if process.poll() is None:
            process.kill()


@pytest.mark.parametrize("console", ["redirected", "terminal"])
@pytest.mark.parametrize("word", ["/?", "--help", "--version"])
def test_help_in_the_console(desktop, program, tmp_path, word, console):
    argv = batch_file(str(tmp_path), program, word)
    if console == "redirected":
        result = desktop.run(["bash", WINE_RUN] + argv, cwd=tmp_path, capture_output=True,
                             stdin=subprocess.DEVNULL, timeout=120)
        status, text = result.returncode, result.stdout.decode()
    else:
        status, text = run_in_console(desktop, argv, tmp_path)
        # A terminal ends lines as it likes; the text is what matters.
        text = text.replace("\r\r\n", "\r\n")
        text = text[text.index(USAGE_FIRST_LINE if word != "--version" else "quoteshow "):]
    assert status == 0
    if word == "--version":
        assert text.startswith(f"quoteshow {BUILD['version']}\r\n")
    else:
        check_usage(text)
    assert not desktop.program_windows()


# cmd passes the blank typed before a redirection or a pipe as part of the
# line; the program answers as it does without it. (word, cmd's rest of the
# line, the file it writes, what the file starts with)
REDIRECTED = [
    ("--version", "> v.txt", "v.txt", "quoteshow {version}\r\n"),
    ("/?", '| find "Usage" > found.txt', "found.txt", USAGE_FIRST_LINE + "\r\n"),
]


@pytest.mark.parametrize("word,rest,written,start", REDIRECTED, ids=[r[0] for r in REDIRECTED])
def test_answer_redirected_by_cmd(desktop, program, tmp_path, word, rest, written, start):
    argv = batch_file(str(tmp_path), program, f"{word} {rest}")
    result = desktop.run(["bash", WINE_RUN] + argv, cwd=tmp_path, stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=120)
    assert result.returncode == 0
    text = (tmp_path / written).read_bytes().decode()
    assert text.startswith(start.format(version=BUILD["version"])), text
    assert not desktop.program_windows()


def test_help_without_a_console_in_a_message_box(desktop, quoteshow, program, tmp_path):
    # "start" gives the program neither output nor a console, as Explorer does.
    argv = batch_file(str(tmp_path), program, "/?", name=f'start "" /wait "{windows_path(program)}"')
    run = quoteshow(argv, tmp_path)
    box = only_window(desktop, "the message box")
    assert desktop.title(box) == BOX_TITLE
    copied = copied_text(desktop, box, USAGE_FIRST_LINE)
    check_usage(copied[copied.index(USAGE_FIRST_LINE):].replace("\r\n", "\n").replace("\n", "\r\n"))
    desktop.key(box, "Return")
    assert run.wait_exit("OK in the message box") == 0
    assert not desktop.program_windows()
