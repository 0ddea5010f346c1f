"""What this suite shares with the Windows one (tests/windows/e2e, which
imports it from here): ending cleanly when stopped from outside, a desktop's
life as a fixture, the sample file, and the title and version the build gave
the program, read from the version.env it writes beside the program."""

import os
import shlex
import signal

import pytest

# "title" and "version" of the program under test, once the run is configured.
BUILD = {}


def _interrupt(signum, frame):
    raise KeyboardInterrupt


def pytest_configure(config):
    # Ended from outside (a time-out), the run still ends what it started.
    signal.signal(signal.SIGTERM, _interrupt)
    signal.signal(signal.SIGHUP, _interrupt)
    build_dir = os.path.dirname(os.path.abspath(config.getoption("program")))
    with open(os.path.join(build_dir, "version.env"), encoding="utf-8") as f:
        names = dict(shlex.split(line)[0].split("=", 1) for line in f if line.strip())
    BUILD.update(title=names["QUOTESHOW_TITLE"], version=names["QUOTESHOW_VERSION"])


def running(desktop):
    """A desktop fixture's body: the desktop started for the tests and
    stopped after them, whatever happened."""
    try:
        desktop.start()
        yield desktop
    finally:
        desktop.stop()


@pytest.fixture
def sample(request):
    return os.path.join(request.config.getoption("source_dir"), "examples", "Jokes.TXT")
