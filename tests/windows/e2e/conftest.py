"""The suite's command line and fixtures: one wine desktop (a wine prefix of
its own, openbox on the X server of scripts/display-session.sh) for the
whole run, and quoteshow.exe started on it."""

import os
import signal

import pytest

from wine_desktop import Program, WineDesktop


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="quoteshow.exe of the Windows build")
    parser.addoption("--source-dir", required=True, help="the source tree (for examples/)")
    parser.addoption("--installer-dir", required=True, help="where scripts/package-windows.sh leaves the installer")


def _interrupt(signum, frame):
    raise KeyboardInterrupt


def pytest_configure(config):
    # Ended from outside (a time-out), the run still ends what it started.
    signal.signal(signal.SIGTERM, _interrupt)
    signal.signal(signal.SIGHUP, _interrupt)


@pytest.fixture(scope="session")
def desktop(tmp_path_factory):
    prefix = os.environ.get("QUOTESHOW_WINEPREFIX") or str(tmp_path_factory.mktemp("wineprefix"))
    desktop = WineDesktop(prefix)
    try:
        desktop.start()
        yield desktop
    finally:
        desktop.stop()


@pytest.fixture
def sample(request):
    return os.path.join(request.config.getoption("source_dir"), "examples", "Jokes.TXT")


@pytest.fixture
def program(request):
    return os.path.abspath(request.config.getoption("program"))


@pytest.fixture
def quoteshow(desktop):
    """start(argv, cwd): a run of the program, ended after the test."""
    started = []

    def start(argv, cwd):
        run = Program(desktop, argv, str(cwd))
        started.append(run)
        return run

    yield start
    for run in started:
        run.stop()
