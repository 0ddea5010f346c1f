"""A script started with sudo in another user's checkout stops before it
builds or writes anything; its owner, and root in a checkout of its own (as
CI runs), go on."""

import os
import shutil
import subprocess

import pytest

from conftest import SOURCE_DIR, environment

REFUSAL = "run it as yourself; it asks for sudo only to install packages"
SCRIPTS = ["run-sample.sh", "test.sh", "bench.sh", "package-windows.sh", "bench-windows.sh",
           "make-screenshot.sh"]
# Owns the checkout in the process-level rows run as root; no account needs it.
THROWAWAY_UID = 4242


@pytest.mark.parametrize("owner, caller, sudo_uid, refused", [
    pytest.param("1000", "0", "1000", True, id="sudo in the user's own checkout"),
    pytest.param("1000", "1001", "1000", True, id="sudo -u another user"),
    pytest.param("1000", "1000", "", False, id="the owner"),
    pytest.param("0", "0", "", False, id="root in its own checkout (CI)"),
    pytest.param("0", "0", "1000", False, id="sudo in a checkout root owns"),
    pytest.param("1000", "0", "", False, id="root without sudo (a mounted folder)"),
])
def test_who_may_build_where(owner, caller, sudo_uid, refused):
    result = subprocess.run(
        ["/bin/bash", str(SOURCE_DIR / "scripts/checkout-owner.sh"), owner, caller, sudo_uid],
        env=environment("/usr/bin:/bin"), capture_output=True, text=True, timeout=60)
    assert result.returncode == (1 if refused else 0), result.stderr
    assert (REFUSAL in result.stderr) == refused


def snapshot(*folders):
    """Every path under FOLDERS with its size and modification time."""
    return sorted((str(path), path.lstat().st_size, path.lstat().st_mtime_ns)
                  for folder in folders for path in [folder, *folder.rglob("*")])


@pytest.fixture
def checkout(tmp_path):
    """The scripts and what they read before building, copied out of the tree."""
    root = tmp_path / "checkout"
    for folder in ("scripts", "cmake"):
        shutil.copytree(SOURCE_DIR / folder, root / folder)
    return root


def start(stubs, checkout, home, script, **extra):
    # Every command that builds, tests or installs is a stand-in that fails
    # at once, so that a script going past its check does no harm.
    for name in ("apt-get", "sudo", "dpkg-query", "cmake", "ctest", "g++", "git", "make",
                 "pkg-config"):
        stubs.add(name)
    home.mkdir(exist_ok=True)
    return subprocess.run(
        ["/bin/bash", str(checkout / "scripts" / script)],
        env=environment(f"{stubs.folder}:/usr/bin:/bin", HOME=str(home), **extra),
        cwd=home, capture_output=True, text=True, timeout=60)


@pytest.mark.parametrize("script", SCRIPTS)
def test_sudo_in_another_users_checkout_stops(stubs, checkout, tmp_path, script):
    home = tmp_path / "home"
    if os.geteuid() == 0:
        # As under sudo: root, in a checkout a user owns.
        for path in [checkout, *checkout.rglob("*")]:
            os.lchown(path, THROWAWAY_UID, THROWAWAY_UID)
        owner = THROWAWAY_UID
    else:
        # Not root: the checkout is the caller's own, and id says root.
        stubs.add("id", '[[ $1 == -u ]] && echo 0 || exec /usr/bin/id "$@"')
        owner = os.geteuid()
    home.mkdir()
    before = snapshot(checkout, home)

    result = start(stubs, checkout, home, script, SUDO_UID=str(owner), SUDO_USER="newcomer")

    assert result.returncode == 1
    # One line, naming the script and the checkout's owner (by name where
    # the uid has an account).
    assert result.stderr.startswith(f"{script}: started with sudo in a checkout that belongs to ")
    assert result.stderr.endswith(f": {REFUSAL}\n") and result.stderr.count("\n") == 1
    assert [call for call in stubs.calls() if not call.startswith("id ")] == []
    assert snapshot(checkout, home) == before


@pytest.mark.parametrize("script", SCRIPTS)
def test_the_owner_goes_on(stubs, checkout, tmp_path, script):
    result = start(stubs, checkout, tmp_path / "home", script)
    assert REFUSAL not in result.stderr
    # The first command that builds or installs was reached (and failed).
    assert stubs.calls(), result.stderr

