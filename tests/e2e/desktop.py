"""The desktops the program is tried on, all inside the X server and session
bus that scripts/display-session.sh provides: bare X11, X11 under openbox
(with its usual or a tall title bar), and Wayland, a weston nested in that X
server. Each desktop brings up the accessibility bus, which the program and
the tests' screen-reader side find through the session bus."""

import os
import signal
import subprocess
import tempfile
import time

from Xlib import X, display

HERE = os.path.dirname(os.path.abspath(__file__))
PLATFORMS = ("x11", "openbox", "openbox-tall", "wayland")


def wait_for(condition, what, timeout=10.0):
    """The first truthy value of condition(), polled: a slow machine costs
    time, never a false result. A failed check (AssertionError) ends the
    wait; any other error, such as a client failing while the program
    starts, is tried again."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except AssertionError:
            raise
        except Exception as error:
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(0.05)


class Services:
    """Background processes, each in a process group of its own so that its
    helpers (weston's shell, speech modules, a bus's daemon) end with it."""

    def __init__(self):
        self._processes = []

    def start(self, argv, env, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        self._processes.append(process)
        return process

    def stop_all(self):
        # Newest first: a window manager before the buses it uses. SIGKILL,
        # since an idle Orca does not act on SIGTERM.
        for process in reversed(self._processes):
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    process.wait(timeout=3)
                    break
                except subprocess.TimeoutExpired:
                    continue
        self._processes.clear()


class Desktop:
    def __init__(self, platform, workdir):
        assert platform in PLATFORMS, platform
        self.platform = platform
        self.wayland = platform == "wayland"
        self.window_manager = platform.startswith("openbox")
        self.workdir = workdir
        self.services = Services()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": workdir,
            "LANG": "C.UTF-8",
            "DISPLAY": os.environ["DISPLAY"],
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "XDG_RUNTIME_DIR": os.environ["XDG_RUNTIME_DIR"],
        }
        self.x = display.Display(self.env["DISPLAY"])
        self.wayland_socket = None

    def run(self, argv, **kwargs):
        """A short X client (xdotool, xprop...) on this desktop."""
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=10, **kwargs)

    def atom(self, name):
        return self.x.intern_atom(name)

    def root_property(self, name):
        prop = self.x.screen().root.get_full_property(self.atom(name), X.AnyPropertyType)
        return prop.value if prop else None

    def socket_folder(self, prefix):
        """A private folder for a service's sockets, in the session's runtime
        folder: a socket's path has at most 107 bytes, and the tests' own
        folder lies as deep as the checkout."""
        return tempfile.mkdtemp(prefix=prefix, dir=self.env["XDG_RUNTIME_DIR"])

    def start(self):
        # What an earlier desktop on this X server left on the root window
        # must not pass for this one's readiness.
        for name in ("AT_SPI_BUS", "_NET_SUPPORTING_WM_CHECK"):
            self.x.screen().root.delete_property(self.atom(name))
        # The accessibility bus publishes its address on the root window.
        self.services.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.env)
        wait_for(lambda: self.root_property("AT_SPI_BUS"), "the accessibility bus")
        if self.platform.startswith("openbox"):
            argv = ["openbox", "--sm-disable"]
            if self.platform == "openbox-tall":
                argv += ["--config-file", os.path.join(HERE, "openbox-tall-title.xml")]
            self.services.start(argv, self.env)
            wait_for(lambda: self.root_property("_NET_SUPPORTING_WM_CHECK"), "openbox to manage the screen")
        elif self.wayland:
            self._start_weston()

    def _start_weston(self):
        runtime = self.socket_folder("weston-")
        os.chmod(runtime, 0o700)
        self.wayland_socket = os.path.join(runtime, "quoteshow-e2e")
        env = dict(self.env, XDG_RUNTIME_DIR=runtime)
        weston = self.services.start(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=quoteshow-e2e",
             "--width=1280", "--height=1024", "--idle-time=0"], env)
        wait_for(lambda: os.path.exists(self.wayland_socket) or weston.poll() is not None, "weston's socket")
        assert weston.poll() is None, f"weston ended with status {weston.returncode}"
        # Key presses reach weston, and weston's focused window, through
        # weston's output window on the X server.
        output = wait_for(lambda: [w for w in self.x.screen().root.query_tree().children
                                   if w.get_attributes().map_state == X.IsViewable],
                          "weston's output window")[0]
        output.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()

    def stop(self):
        self.services.stop_all()
        self.x.close()
