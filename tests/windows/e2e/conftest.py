"""The suite's command line and fixtures: one wine desktop (a wine prefix of
its own, openbox on the X server of scripts/display-session.sh) for the
whole run, and quoteshow.exe started on it. What it shares with the Linux
suite comes from there (tests/e2e)."""

import os
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from suite import pytest_configure, running, sample  # noqa: E402, F401
from wine_desktop import Program, WineDesktop  # noqa: E402


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="quoteshow.exe of the Windows build")
    parser.addoption("--source-dir", required=True, help="the source tree (for examples/)")
    parser.addoption("--installer-dir", required=True, help="where scripts/package-windows.sh leaves the installer")


@pytest.fixture(scope="session")
def desktop(tmp_path_factory):
    prefix = os.environ.get("QUOTESHOW_WINEPREFIX") or str(tmp_path_factory.mktemp("wineprefix"))
    yield from running(WineDesktop(prefix))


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
