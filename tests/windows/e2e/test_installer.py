"""The installer of scripts/package-windows.sh in a wine prefix of its own:
a silent install for the current user only, the Start-menu entry starting in
the folder that holds the sample (so the program shows a quote), the entry
in "Apps & features", QuoteShow under "Open with" for .txt files (its open
command showing a quote from a path with blanks), and a silent uninstall
that leaves the prefix as it found it. With QuoteShow running from the
folder, neither the installer nor the uninstaller changes anything; a
person's own Jokes.TXT outlives an update and an uninstall."""

import glob
import os
import shutil
import struct

import pytest

from suite import BUILD
from wine_desktop import WINE_RUN, Program, WineDesktop, wait_for, windows_path

UNINSTALL_KEY = r"[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuoteShow]"
APPLICATION_KEY = r"Software\\Classes\\Applications\\quoteshow.exe"
OPEN_COMMAND_KEY = APPLICATION_KEY + r"\\shell\\open\\command"
TXT_KEY = r"Software\\Classes\\.txt"
TXT_OPEN_WITH_KEY = TXT_KEY + r"\\OpenWithList\\quoteshow.exe"


def classes_keys(prefix):
    """{key: its lines} of the current user's file classes, as wine writes
    them to user.reg: "[key] time" and the key's values below it."""
    text = open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
    keys = {}
    for block in text.split("\n["):
        name, _, rest = block.partition("]")
        if name.startswith("Software\\\\Classes\\\\"):
            keys[name] = [line for line in rest.split("\n")[1:] if line and not line.startswith("#")]
    return keys


def reg_string(text):
    """A string as user.reg writes it."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def windows_folder(prefix, path):
    """A folder on the prefix's C: drive as Windows names it."""
    return "C:\\" + os.path.relpath(path, os.path.join(prefix, "drive_c")).replace("/", "\\")


def shortcut_working_folder(path):
    """The working folder of a Windows shortcut (.lnk): after the header,
    the item list and the location block, the strings named by the link's
    flags: name, relative path, then the working folder."""
    data = open(path, "rb").read()
    assert struct.unpack_from("<I", data, 0)[0] == 0x4C, "not a shortcut"
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x2:  # HasLinkInfo
        at += struct.unpack_from("<I", data, at)[0]
    unicode = bool(flags & 0x80)
    for flag in (0x4, 0x8, 0x10):  # HasName, HasRelativePath, HasWorkingDir
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, at)[0]
        size = count * (2 if unicode else 1)
        text = data[at + 2:at + 2 + size].decode("utf-16-le" if unicode else "latin-1").rstrip("\x00")
        at += 2 + size
        if flag == 0x10:
            return text
    return None


def unix_path(prefix, windows):
    """A Windows path in the prefix as a Unix path."""
    drive, rest = windows[0].lower(), windows[2:].replace("\\", "/").lstrip("/")
    return "/" + rest if drive == "z" else os.path.join(prefix, "drive_" + drive, rest)


def files_of(prefix):
    """Every file and folder of the prefix but the registry and temporary files."""
    found = set()
    for root, dirs, files in os.walk(prefix):
        rel = os.path.relpath(root, prefix)
        if "/Temp" in "/" + rel or rel.startswith("dosdevices"):
            continue
        for name in dirs + files:
            found.add(os.path.join(rel, name))
    return {f for f in found if not f.endswith(".reg") and "/Temp" not in "/" + f}


def assert_shows_quote_and_ends_on_ok(desktop, run):
    try:
        window = wait_for(lambda: desktop.program_windows(), "the quote window")[0]
        wait_for(lambda: desktop.title(window) == BUILD["title"], "the window's title")
        desktop.key(window, "Return")
        assert run.wait_exit("OK") == 0
    finally:
        run.stop()


@pytest.fixture
def installer(request):
    found = glob.glob(os.path.join(request.config.getoption("installer_dir"), "quoteshow-*-setup.exe"))
    assert found, "no installer: the windows.package test (scripts/package-windows.sh) makes it"
    return found[0]


def test_installs_and_uninstalls_silently(desktop, tmp_path, installer):
    # A prefix of its own, on the suite's screen and window manager.
    desktop = WineDesktop(str(tmp_path / "prefix"))
    try:
        desktop.start(window_manager=False)
        prefix = desktop.prefix
        desktop.settle()
        before = files_of(prefix)
        classes_before = classes_keys(prefix)

        assert desktop.run(["bash", WINE_RUN, installer, "/S"], timeout=300).returncode == 0
        installed = glob.glob(os.path.join(prefix, "drive_c/users/*/AppData/Local/Programs/QuoteShow"))
        assert len(installed) == 1
        folder = installed[0]
        for name in ("quoteshow.exe", "Jokes.TXT", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                     "platforms/qwindows.dll", "Uninstall.exe"):
            assert os.path.isfile(os.path.join(folder, name)), name

        desktop.settle()
        shortcuts = glob.glob(os.path.join(
            prefix, "drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/QuoteShow.lnk"))
        assert len(shortcuts) == 1
        working = shortcut_working_folder(shortcuts[0])
        assert working and os.path.samefile(unix_path(prefix, working), folder)
        assert os.path.isfile(os.path.join(unix_path(prefix, working), "Jokes.TXT"))

        user_reg = open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
        assert UNINSTALL_KEY in user_reg
        entry = user_reg.split(UNINSTALL_KEY, 1)[1].split("\n\n", 1)[0]
        assert '"DisplayName"="QuoteShow"' in entry
        assert f'"DisplayVersion"="{BUILD["version"]}"' in entry
        assert "Uninstall.exe" in entry and '"QuietUninstallString"' in entry
        # Nothing for every user: no administrator rights were asked for.
        system_reg = open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace").read()
        assert "Uninstall\\\\QuoteShow]" not in system_reg

        # "Open with" for .txt files: the program by its name, opening the
        # file passed in quotation marks; never the files' default.
        classes = classes_keys(prefix)
        program = windows_folder(prefix, folder) + "\\quoteshow.exe"
        assert '"FriendlyAppName"="QuoteShow"' in classes[APPLICATION_KEY]
        command = f'"{program}" "%1"'
        assert classes[OPEN_COMMAND_KEY] == ["@=" + reg_string(command)]
        assert TXT_OPEN_WITH_KEY in classes
        assert not [line for line in classes.get(TXT_KEY, []) if line.startswith("@=")]
        assert set(classes) - set(classes_before) <= {
            APPLICATION_KEY, OPEN_COMMAND_KEY, APPLICATION_KEY + r"\\shell", APPLICATION_KEY + r"\\shell\\open",
            APPLICATION_KEY + r"\\SupportedTypes", r"Software\\Classes\\Applications", TXT_KEY,
            TXT_KEY + r"\\OpenWithList", TXT_OPEN_WITH_KEY}

        # The command as Explorer runs it for a file whose path has blanks.
        quotes = tmp_path / "My Quotes"
        quotes.mkdir()
        with open(quotes / "Sayings.txt", "wb") as out:
            out.write(b"Opened with QuoteShow.\r\n***\r\n")
        batch = tmp_path / "open-with.bat"
        batch.write_bytes(("@" + command.replace("%1", windows_path(quotes / "Sayings.txt"))
                           + "\r\n@exit %ERRORLEVEL%\r\n").encode())
        run = Program(desktop, ["cmd", "/c", windows_path(batch)], str(tmp_path))
        assert_shows_quote_and_ends_on_ok(desktop, run)

        # Started as the menu entry starts it: in its working folder, with no argument.
        run = Program(desktop, [os.path.join(folder, "quoteshow.exe")], unix_path(prefix, working))
        assert_shows_quote_and_ends_on_ok(desktop, run)

        uninstaller = os.path.join(folder, "Uninstall.exe")
        assert desktop.run(["bash", WINE_RUN, uninstaller, "/S"], timeout=300).returncode == 0
        # The uninstaller goes on from a copy of itself in the temporary folder.
        wait_for(lambda: not os.path.exists(folder), "the uninstaller to remove the program's folder", timeout=60)
        desktop.settle()
        assert files_of(prefix) == before
        user_reg = open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
        assert UNINSTALL_KEY not in user_reg
        # Exactly the keys the install added are gone.
        assert classes_keys(prefix) == classes_before
    finally:
        desktop.stop()


def folder_state(folder):
    """{file: (its bytes, its modification time)} of every file in folder."""
    state = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            state[os.path.relpath(path, folder)] = (open(path, "rb").read(), os.stat(path).st_mtime_ns)
    return state


def test_running_copy_and_own_quotes(desktop, tmp_path, installer):
    desktop = WineDesktop(str(tmp_path / "prefix"))
    try:
        desktop.start(window_manager=False)
        prefix = desktop.prefix
        assert desktop.run(["bash", WINE_RUN, installer, "/S"], timeout=300).returncode == 0
        desktop.settle()
        folder = glob.glob(os.path.join(prefix, "drive_c/users/*/AppData/Local/Programs/QuoteShow"))[0]
        shortcut = glob.glob(os.path.join(
            prefix, "drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/QuoteShow.lnk"))[0]
        # Dated in the past, so that a file written again shows.
        for name in folder_state(folder):
            os.utime(os.path.join(folder, name), ns=(10**18, 10**18))
        installed = folder_state(folder)

        # QuoteShow running from the folder: the update and the uninstaller
        # (waited for in place, _?=, so that its status is seen) stop with
        # status 2 and leave every file as it was.
        run = Program(desktop, [os.path.join(folder, "quoteshow.exe")], folder)
        try:
            window = wait_for(lambda: desktop.program_windows(), "the quote window")[0]
            assert desktop.run(["bash", WINE_RUN, installer, "/S"], timeout=300).returncode == 2
            assert folder_state(folder) == installed
            uninstall = [os.path.join(folder, "Uninstall.exe"), "/S", "_?=" + windows_folder(prefix, folder)]
            assert desktop.run(["bash", WINE_RUN] + uninstall, timeout=300).returncode == 2
            assert folder_state(folder) == installed
            assert os.path.isfile(shortcut)
            assert UNINSTALL_KEY in open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
            desktop.key(window, "Return")
            assert run.wait_exit("OK") == 0
        finally:
            run.stop()
        desktop.settle()

        # Closed, it is replaced; a Jokes.TXT of the person's own stays, and
        # the Start-menu entry as they may have pointed it at it.
        os.utime(shortcut, ns=(10**18, 10**18))
        own = b"My own quote.\r\n***\r\n"
        with open(os.path.join(folder, "Jokes.TXT"), "wb") as out:
            out.write(own)
        assert desktop.run(["bash", WINE_RUN, installer, "/S"], timeout=300).returncode == 0
        desktop.settle()
        updated = folder_state(folder)
        assert updated["Jokes.TXT"][0] == own
        assert set(updated) == set(installed)
        assert all(updated[name][1] > installed[name][1] for name in installed if name != "Jokes.TXT")
        assert os.stat(shortcut).st_mtime_ns == 10**18

        # The uninstaller removes everything else and leaves it in its folder.
        assert desktop.run(["bash", WINE_RUN, os.path.join(folder, "Uninstall.exe"), "/S"], timeout=300).returncode == 0
        wait_for(lambda: set(folder_state(folder)) == {"Jokes.TXT"}, "the uninstaller to remove the rest", timeout=60)
        desktop.settle()
        assert open(os.path.join(folder, "Jokes.TXT"), "rb").read() == own
        assert os.listdir(folder) == ["Jokes.TXT"]
        assert not os.path.exists(shortcut)
        assert UNINSTALL_KEY not in open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
    finally:
        desktop.stop()


# wine passes /D= with a name without blanks unquoted, as the installer
# itself reads it, and with one with blanks in quotation marks.
@pytest.mark.parametrize("target", ["not-a-folder", "not a folder"], ids=["unquoted", "quoted"])
def test_folder_that_is_a_file_refused(desktop, tmp_path, installer, target):
    desktop = WineDesktop(str(tmp_path / "prefix"))
    try:
        desktop.start(window_manager=False)
        target = tmp_path / target
        target.write_bytes(b"a file")
        result = desktop.run(["bash", WINE_RUN, installer, "/S", "/D=" + windows_path(target)], timeout=300)
        assert result.returncode == 2
        desktop.settle()
        assert target.read_bytes() == b"a file"
        assert not glob.glob(os.path.join(desktop.prefix, "drive_c/users/*/AppData/Local/Programs/QuoteShow"))
    finally:
        desktop.stop()


def test_folder_not_a_full_path_refused(desktop, tmp_path, installer):
    desktop = WineDesktop(str(tmp_path / "prefix"))
    try:
        desktop.start(window_manager=False)
        before = files_of(desktop.prefix)
        for argument in ("/D=QuoteShow", "/D=My Programs\\QuoteShow", "/D="):
            assert desktop.run(["bash", WINE_RUN, installer, "/S", argument], timeout=300).returncode == 2, argument
        desktop.settle()
        assert files_of(desktop.prefix) == before
    finally:
        desktop.stop()


def shortcut_target(path):
    """The program a Windows shortcut (.lnk) starts, from its location block
    (LinkInfo): the local base path."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    assert flags & 0x2, "no location block"
    header_size, info_flags = struct.unpack_from("<I", data, at + 4)[0], struct.unpack_from("<I", data, at + 8)[0]
    assert info_flags & 0x1, "no local path"
    if header_size >= 0x24:
        base = at + struct.unpack_from("<I", data, at + 28)[0]
        return data[base:].decode("utf-16-le", errors="replace").split("\0", 1)[0]
    base = at + struct.unpack_from("<I", data, at + 16)[0]
    return data[base:data.index(b"\0", base)].decode("latin-1")


def test_one_installation_for_each_person(desktop, tmp_path, installer):
    """Installed into a folder given in quotation marks, QuoteShow stays
    there: an install into any other folder stops with status 2 and changes
    nothing. A second copy of the program's folder, as installers that
    allowed a second installation left one, is uninstalled without taking
    the first one's entries with it."""
    desktop = WineDesktop(str(tmp_path / "prefix"))
    try:
        desktop.start(window_manager=False)
        prefix = desktop.prefix
        before = files_of(prefix)
        classes_before = classes_keys(prefix)

        first = os.path.join(prefix, "drive_c", "Quoted Dir", "QS A")
        result = desktop.run(["bash", WINE_RUN, installer, "/S", "/D=C:\\Quoted Dir\\QS A"], timeout=300)
        assert result.returncode == 0
        desktop.settle()
        assert os.path.isfile(os.path.join(first, "quoteshow.exe"))
        assert not glob.glob(os.path.join(prefix, "drive_c/users/*/AppData/Local/Programs/QuoteShow"))
        user_reg = open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
        entry = user_reg.split(UNINSTALL_KEY, 1)[1].split("\n\n", 1)[0]
        assert '"InstallLocation"=' + reg_string("C:\\Quoted Dir\\QS A") in entry
        shortcut = glob.glob(os.path.join(
            prefix, "drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/QuoteShow.lnk"))[0]
        assert shortcut_target(shortcut).lower() == "c:\\quoted dir\\qs a\\quoteshow.exe"
        installed = files_of(prefix)
        classes = classes_keys(prefix)

        # Another folder, named as the installer reads /D= itself or in
        # quotation marks.
        for argument in ("/D=C:\\Other\\QuoteShow", "/D=C:\\Other Folder\\QuoteShow"):
            assert desktop.run(["bash", WINE_RUN, installer, "/S", argument], timeout=300).returncode == 2, argument
            desktop.settle()
            assert files_of(prefix) == installed, argument
            assert classes_keys(prefix) == classes, argument
            assert UNINSTALL_KEY in open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()

        # The copy's uninstaller (waited for in place) removes its own files
        # and leaves the entries of the installation in "QS A".
        copy = os.path.join(prefix, "drive_c", "QS B")
        shutil.copytree(first, copy)
        uninstall = [os.path.join(copy, "Uninstall.exe"), "/S", "_?=C:\\QS B"]
        assert desktop.run(["bash", WINE_RUN] + uninstall, timeout=300).returncode == 0
        desktop.settle()
        # Run in place, the uninstaller may stay behind where it cannot be removed.
        assert set(os.listdir(copy) if os.path.exists(copy) else []) <= {"Uninstall.exe"}
        shutil.rmtree(copy, ignore_errors=True)
        assert files_of(prefix) == installed
        assert classes_keys(prefix) == classes
        assert UNINSTALL_KEY in open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()

        # Its own uninstaller removes it all.
        assert desktop.run(["bash", WINE_RUN, os.path.join(first, "Uninstall.exe"), "/S"], timeout=300).returncode == 0
        wait_for(lambda: not os.path.exists(first), "the uninstaller to remove the program's folder", timeout=60)
        desktop.settle()
        os.rmdir(os.path.dirname(first))
        assert files_of(prefix) == before
        assert classes_keys(prefix) == classes_before
        assert UNINSTALL_KEY not in open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace").read()
    finally:
        desktop.stop()
