"""The newcomer's path, in the checkout itself: the sample run, its window
closed by a key, then the quick loop builds and runs the unit tests, both
without its configure step and as README.md gives it (the workflow preset).

The checkout's own build folder is used, as a developer's would be, so that
nothing is built twice: the sample run must leave the dev preset's build as
that preset sets it up. Runs on the private X server of
scripts/display-session.sh; QUOTESHOW_TITLE is the quote window's title.
"""

import os
import re
import subprocess
import time

from conftest import SOURCE_DIR

# Building the program from nothing on a loaded two-core machine.
BUILD_SECONDS = 900


def checkout_environment():
    """The caller's environment, but for what would send the window to
    another display or make the scripts take the caller for a sudo user."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
           and not name.startswith("SUDO_")}
    env.setdefault("LANG", "C.UTF-8")
    return env


def visible_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                           capture_output=True, text=True, timeout=30)
    return found.stdout.split()[0] if found.stdout.split() else None


def build_settings(env):
    """The dev build folder's settings (its non-advanced cache entries)."""
    listed = subprocess.run(["cmake", "-N", "-L", "build/dev"], cwd=SOURCE_DIR, env=env,
                            capture_output=True, text=True, timeout=60, check=True)
    return sorted(line for line in listed.stdout.splitlines() if ":" in line and "=" in line)


def unit_test_count(output):
    """How many tests ctest ran, when all passed and all were unit tests."""
    passed = re.search(r"100% tests passed, 0 tests failed out of (\d+)", output)
    labels = re.search(r"Label Time Summary:\n((?:\S+\s+=.*\n)+)", output)
    assert passed and labels, output
    assert [line.split()[0] for line in labels.group(1).splitlines()] == ["unit"], output
    return int(passed.group(1))


def test_quick_loop_after_the_sample(tmp_path):
    env = checkout_environment()
    title = os.environ["QUOTESHOW_TITLE"]
    log_path = tmp_path / "run-sample.log"
    with open(log_path, "w") as log:
        sample = subprocess.Popen(["bash", "scripts/run-sample.sh"], cwd=SOURCE_DIR, env=env,
                                  stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        deadline = time.monotonic() + BUILD_SECONDS
        window = None
        while window is None and sample.poll() is None and time.monotonic() < deadline:
            window = visible_window(title)
            if window is None:
                time.sleep(0.2)
        assert window, f"no quote window; run-sample.sh said:\n{log_path.read_text()}"
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"],
                       check=True, timeout=30)
        assert sample.wait(timeout=60) == 0, log_path.read_text()
    finally:
        if sample.poll() is None:
            os.killpg(sample.pid, 9)
            sample.wait()

    # A setting the sample run gives the folder that the preset does not (its
    # tests turned off, above all) shows as one the loop's configure step
    # changes back; on a fresh clone it leaves the folder without its tests.
    # First the form without that step, on the folder as the sample run left it.
    after_sample = build_settings(env)
    rebuild = subprocess.run("cmake --build --preset dev && ctest --preset dev -L unit", shell=True,
                             cwd=SOURCE_DIR, env=env, capture_output=True, text=True,
                             timeout=BUILD_SECONDS)
    assert rebuild.returncode == 0, rebuild.stdout + rebuild.stderr
    rebuild_tests = unit_test_count(rebuild.stdout)

    loop = subprocess.run(["cmake", "--workflow", "--preset", "dev"], cwd=SOURCE_DIR, env=env,
                          capture_output=True, text=True, timeout=BUILD_SECONDS)
    assert loop.returncode == 0, loop.stdout + loop.stderr
    assert unit_test_count(loop.stdout) == rebuild_tests
    assert build_settings(env) == after_sample
