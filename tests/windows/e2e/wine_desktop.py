"""quoteshow.exe under wine on the X server of scripts/display-session.sh,
with openbox managing its windows, and read from X: wine gives every Windows
window an X window of its own, with its title, its client area's geometry
and its program's name in WM_CLASS; the X clipboard follows the Windows one.
Windows are read and driven with the Linux suite's helpers (tests/e2e)."""

import os
import signal
import subprocess
import time

from Xlib import X, display, error

import desktop as linux_desktop
from xwindows import click_at, client_geometry, press_key, text_property, window_tree

WINE_RUN = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "wine-run.sh")


def wait_for(condition, what, timeout=30.0):
    """As the Linux suite's wait_for, with the longer patience that a
    program started through wine needs."""
    return linux_desktop.wait_for(condition, what, timeout)


def windows_path(path):
    """A Unix path as wine's Z: drive names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineDesktop:
    def __init__(self, prefix):
        self.prefix = prefix
        self.env = dict(os.environ, QUOTESHOW_WINEPREFIX=prefix)
        self.x = display.Display()
        self.openbox = None
        self.window_manager = None  # what manages the screen, once started

    def start(self, window_manager=True):
        """window_manager=False: one (the suite's) already manages the screen."""
        if window_manager:
            self.openbox = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            start_new_session=True)
        self.window_manager = wait_for(lambda: self.root_property("_NET_SUPPORTING_WM_CHECK"),
                                       "a window manager to manage the screen")
        # The prefix is made on first use; a trivial run makes it now.
        subprocess.run(["bash", WINE_RUN, "cmd", "/c", "exit"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)

    def stop(self):
        subprocess.run(["/usr/lib/wine/wineserver64", "-k"], env=dict(self.env, WINEPREFIX=self.prefix),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.openbox:
            self.openbox.terminate()
            self.openbox.wait()

    def settle(self):
        """Waits until every program in the prefix has ended and wine has
        written the registry out to its files."""
        subprocess.run(["/usr/lib/wine/wineserver64", "-w"], env=dict(self.env, WINEPREFIX=self.prefix),
                       timeout=120)

    def atom(self, name):
        return self.x.intern_atom(name)

    def root_property(self, name):
        prop = self.x.screen().root.get_full_property(self.x.intern_atom(name), X.AnyPropertyType)
        return prop.value if prop else None

    def run(self, argv, **kwargs):
        return subprocess.run(argv, env=self.env, **kwargs)

    def start_program(self, argv, cwd, **streams):
        streams = dict(dict(stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE), **streams)
        return subprocess.Popen(["bash", WINE_RUN] + argv, cwd=cwd, env=self.env, start_new_session=True,
                                **streams)

    # --- windows, as Xlib window objects

    def program_windows(self, program_name="quoteshow.exe"):
        """The mapped X windows of the Windows program of that name."""
        found = []
        for window in window_tree(self.x.screen().root):
            try:
                wm_class = window.get_wm_class()
                if wm_class and wm_class[0].lower() == program_name \
                        and window.get_attributes().map_state == X.IsViewable:
                    found.append(window)
            except error.XError:
                continue
        return found

    def title(self, window):
        return text_property(self.x, window.id, "_NET_WM_NAME")

    def client_geometry(self, window):
        return client_geometry(self, window.id)

    def key(self, window, key):
        press_key(self, key, window.id, timeout=30.0)

    def click(self, x, y):
        click_at(self, x, y)

    def pixels(self, window):
        """The window's pixels as rows of (r, g, b)."""
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        rows = []
        for y in range(geometry.height):
            row = []
            for x in range(geometry.width):
                b, g, r = data[(y * geometry.width + x) * 4:(y * geometry.width + x) * 4 + 3]
                row.append((r, g, b))
            rows.append(row)
        return rows

    def clipboard_text(self):
        """The CLIPBOARD selection as text; None while nobody owns it."""
        x = self.x
        clipboard = x.intern_atom("CLIPBOARD")
        if x.get_selection_owner(clipboard) == X.NONE:
            return None
        requestor = x.screen().root.create_window(0, 0, 1, 1, 0, x.screen().root_depth)
        try:
            target = x.intern_atom("QUOTESHOW_CLIPBOARD")
            requestor.convert_selection(clipboard, x.intern_atom("UTF8_STRING"), target, X.CurrentTime)
            x.flush()
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                while x.pending_events():
                    event = x.next_event()
                    if event.type == X.SelectionNotify:
                        if event.property == X.NONE:
                            return None
                        prop = requestor.get_full_property(target, X.AnyPropertyType)
                        value = prop.value if prop else b""
                        return value.decode() if isinstance(value, bytes) else value
                time.sleep(0.05)
            return None
        finally:
            requestor.destroy()
            x.flush()


class Program:
    """One run of quoteshow.exe (or of a batch file that starts it)."""

    def __init__(self, desktop, argv, cwd):
        self.process = desktop.start_program(argv, cwd)

    def wait_exit(self, what, timeout=30):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end after {what}")

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
