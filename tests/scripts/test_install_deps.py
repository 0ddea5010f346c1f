"""install-deps.sh: who installs the missing packages, and how.

apt-get, sudo, id and dpkg-query are stand-ins on a PATH that holds nothing
else, so a stand-in left out is a command that does not exist.
"""

import subprocess

import pytest

from conftest import SOURCE_DIR, environment

APT = "apt-get -o DPkg::Lock::Timeout=900"
SUDO = "sudo DEBIAN_FRONTEND=noninteractive " + APT


@pytest.mark.parametrize("uid, has_sudo, missing, status, calls, said", [
    pytest.param("0", True, "cmake g++", 0,
                 [f"{APT} update", f"{APT} install -y --no-install-recommends cmake g++"],
                 "install-deps: missing for build: cmake g++", id="root: apt-get, never sudo"),
    pytest.param("1000", True, "cmake g++", 0,
                 [f"{SUDO} update", f"{SUDO} install -y --no-install-recommends cmake g++"],
                 "installing them with sudo apt-get", id="user with sudo: sudo apt-get"),
    pytest.param("1000", False, "cmake g++", 1, [],
                 "as root, run:\n  apt-get install --no-install-recommends cmake g++",
                 id="user without sudo: the command to run as root"),
    pytest.param("1000", True, "", 0, [],
                 "install-deps: every package for build is installed",
                 id="nothing missing: nothing run"),
])
def test_installs_missing_packages(stubs, uid, has_sudo, missing, status, calls, said):
    stubs.add("id", f'[[ $1 == -u ]] && echo {uid}')
    # Installed unless named in MISSING, as dpkg-query answers for a
    # package it has never seen: nothing on standard output, status 1.
    stubs.add("dpkg-query",
              'for p in $MISSING; do [[ $p == "${!#}" ]] && exit 1; done; echo installed')
    stubs.add("apt-get", "exit 0")
    if has_sudo:
        stubs.add("sudo", "exit 0")

    result = subprocess.run(
        ["/bin/bash", str(SOURCE_DIR / "scripts/install-deps.sh"), "build"],
        env=environment(str(stubs.folder), MISSING=missing),
        capture_output=True, text=True, timeout=60)

    assert result.returncode == status, result.stderr
    installs = [call for call in stubs.calls() if not call.startswith(("id ", "dpkg-query "))]
    assert installs == calls
    assert said in result.stdout + result.stderr
