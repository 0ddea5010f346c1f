"""What a blind user hears: the real screen reader (Orca, speaking through
speech-dispatcher and espeak-ng into ALSA's null device) on the desktop's
buses. When the quote window appears it must speak the quote without the
user exploring; when a start-up fails, the message."""

import os
import pty
import re
import sys
import threading

import pytest

from desktop import Services, wait_for
from quote_files import write_quote_file

pytestmark = [pytest.mark.screen_reader, pytest.mark.only_on("openbox")]

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "{log_dir}"
"""

# Orca refuses to start while any Orca of the same user runs anywhere on
# the machine; this one is private to its session, so that check is skipped.
ORCA_LAUNCHER = """\
import runpy, sys
sys.argv[0] = "orca"
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
"""


class ScreenReader:
    """Orca with its debug log on a pseudo-terminal: Python line-buffers a
    file that is a terminal, so every line arrives as it is written, and none
    is lost when Orca, which ignores SIGTERM while idle, has to be killed."""

    def __init__(self, desktop, services):
        self.lines = []
        home = desktop.socket_folder("screen-reader-")
        config = os.path.join(home, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        os.chmod(home, 0o700)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(log_dir=home))
        open(os.path.join(config, "modules", "espeak-ng.conf"), "w").close()
        socket = os.path.join(home, "speechd.sock")
        self.env = dict(desktop.env, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, XDG_RUNTIME_DIR=home,
                        SPEECHD_ADDRESS=f"unix_socket:{socket}")
        # Ends by itself a while after its last client, should this process be killed.
        services.start(["speech-dispatcher", "--run-single", "--timeout", "30", "--config-dir", config,
                        "--communication-method", "unix_socket", "--socket-path", socket], self.env)
        wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")

        terminal, log = pty.openpty()
        services.start([sys.executable, "-c", ORCA_LAUNCHER, "--user-prefs", os.path.join(home, "orca"),
                        "--debug", "--debug-file", "/dev/stdout"], self.env, stdout=log)
        os.close(log)
        threading.Thread(target=self._read, args=(terminal,), daemon=True).start()
        try:
            wait_for(lambda: "Screen reader on." in self.spoken(), "Orca to start speaking", timeout=30)
        except AssertionError:
            tail = "\n".join(self.lines[-20:])
            raise AssertionError(f"Orca did not start; it said {self.spoken()}; its log ends:\n{tail}") from None

    def _read(self, terminal):
        pending = b""
        while True:
            try:
                data = os.read(terminal, 65536)
            except OSError:
                break  # Orca has gone
            if not data:
                break
            pending += data
            *complete, pending = pending.split(b"\n")
            self.lines.extend(line.decode(errors="replace").rstrip("\r") for line in complete)
        os.close(terminal)

    def spoken(self, since=0):
        """Everything spoken since log line `since`, utterance after utterance.
        Orca logs each as "SPEECH OUTPUT: '<text>'" with the voice after it
        ("{...}"), later lines of the entry indented under the first."""
        utterances = []
        for line in self.lines[since:]:
            match = re.search(r" - SPEECH OUTPUT: '(.*)", line)
            if match:
                utterances.append(match.group(1))
            elif utterances and line.startswith(" " * 18):
                utterances[-1] += "\n" + line[18:]
        text = re.compile(r"(.*?)'(?: voice=\S+)?\{", re.S)
        return [text.match(utterance).group(1) if text.match(utterance) else utterance
                for utterance in utterances]


# A fresh screen reader for every case: each starts the program with the
# screen reader already listening, as a blind user's session would, and no
# case inherits what the screen reader made of the program killed before it.
@pytest.fixture
def screen_reader(desktop):
    services = Services()
    try:
        yield ScreenReader(desktop, services)
    finally:
        services.stop_all()


def quote(lines):
    def prepare(directory):
        write_quote_file(directory / "Jokes.TXT", lines + ["***"])
    return prepare


def nothing(directory):
    pass


@pytest.mark.parametrize("prepare, heard", [
    (quote(["Serendipity"]), ["Serendipity"]),
    (quote(["A penny saved", "is a penny earned."]), ["A penny saved", "is a penny earned."]),
    (nothing, ["Error 53: The file Jokes.TXT does not exist."]),
], ids=["one_word_quote", "two_line_quote", "failure_box"])
def test_appearing_window_is_spoken(desktop, screen_reader, quoteshow, tmp_path, prepare, heard):
    prepare(tmp_path)
    since = len(screen_reader.lines)
    program = quoteshow(tmp_path)

    def all_heard():
        # In order, each piece within what was spoken, however Orca splits
        # it into utterances.
        # The isolates around a path (U+2066..U+2069) order what is drawn;
        # whether they reach the speech log is the screen reader's affair.
        text = " ".join(re.sub("[\u2066-\u2069]", "", " ".join(screen_reader.spoken(since))).split())
        position = 0
        for piece in heard:
            position = text.find(piece, position)
            if position < 0:
                return False
            position += len(piece)
        return True

    try:
        wait_for(all_heard, f"Orca to speak {heard}", timeout=15)
    except AssertionError:
        events = "\n".join(line for line in screen_reader.lines[since:] if "EVENT" in line or "FOCUS" in line)
        raise AssertionError(f"Orca said {screen_reader.spoken(since)}, not {heard}; what it saw:\n"
                             f"{events[-6000:]}") from None
    assert program.running(), "spoken as the program showed its window, not afterwards"
