"""The suite's command line and fixtures: the desktop each test runs on (one
per platform, chosen with --platform) and the program started on it."""

import pytest

from desktop import PLATFORMS, Desktop
from program import QuoteShow
from suite import pytest_configure, running, sample  # noqa: F401


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="the quoteshow executable")
    parser.addoption("--source-dir", required=True, help="the source tree (for examples/)")
    parser.addoption("--platform", action="append", choices=PLATFORMS,
                     help="a desktop to run on (repeatable; default: all)")


def pytest_generate_tests(metafunc):
    if "desktop" in metafunc.fixturenames:
        platforms = metafunc.config.getoption("platform") or list(PLATFORMS)
        metafunc.parametrize("desktop", platforms, indirect=True, scope="session")


def pytest_collection_modifyitems(config, items):
    # A case that needs what a desktop lacks (a pointer that knows where the
    # window is, a title bar to close) is not run there at all.
    kept, dropped = [], []
    for item in items:
        platform = item.callspec.params.get("desktop") if hasattr(item, "callspec") else None
        allowed = [platform_ for mark in item.iter_markers("only_on") for platform_ in mark.args]
        (dropped if platform and allowed and platform not in allowed else kept).append(item)
    if dropped:
        config.hook.pytest_deselected(items=dropped)
        items[:] = kept


@pytest.fixture(scope="session")
def desktop(request, tmp_path_factory):
    yield from running(Desktop(request.param, str(tmp_path_factory.mktemp(request.param))))


@pytest.fixture
def quoteshow(request, desktop):
    """start(cwd, args=(), binary=None, extra_env=None): the program, ended
    after the test."""
    started = []

    def start(cwd, args=(), binary=None, extra_env=None):
        program = QuoteShow(desktop, binary or request.config.getoption("program"), str(cwd), args, extra_env)
        started.append(program)
        return program

    yield start
    for program in started:
        program.stop()
