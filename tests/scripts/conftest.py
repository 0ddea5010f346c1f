"""Stand-ins for the commands the scripts call, in a folder put first on PATH.

Each stand-in writes its name and arguments, one line per call, to a log and
exits with a status of the test's choosing; nothing is ever installed, built
or run through sudo.
"""

import os
import stat
from pathlib import Path

import pytest

SOURCE_DIR = Path(__file__).resolve().parents[2]


class Stubs:
    def __init__(self, folder: Path):
        self.folder = folder
        self.log = folder / "calls.log"
        folder.mkdir()
        self.log.touch()

    def add(self, name: str, body: str = "exit 1") -> None:
        """A command NAME that logs its call, then runs BODY (bash)."""
        path = self.folder / name
        path.write_text(
            "#!/bin/bash\n"
            f'printf "%s\\n" "${{0##*/}} $*" >>"{self.log}"\n'
            f"{body}\n")
        path.chmod(path.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)

    def calls(self) -> list[str]:
        return self.log.read_text().splitlines()


@pytest.fixture
def stubs(tmp_path):
    return Stubs(tmp_path / "stubs")


def environment(path: str, **extra: str) -> dict[str, str]:
    """A fixed environment: none of the caller's variables (SUDO_UID above all)."""
    return {"PATH": path, "LANG": "C.UTF-8", **extra}
