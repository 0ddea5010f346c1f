"""The program under test, started as a user would start it: from a given
working directory, with the given words as its command line, on X11 or, with
the protocol log on, on Wayland; with more environment where a test asks
(QT_SCALE_FACTOR)."""

import os
import subprocess
import tempfile

from desktop import wait_for


class QuoteShow:
    def __init__(self, desktop, binary, cwd, args=(), extra_env=None):
        self._runtime = tempfile.mkdtemp(prefix="runtime-", dir=desktop.workdir)
        os.chmod(self._runtime, 0o700)
        env = dict(desktop.env, XDG_RUNTIME_DIR=self._runtime)
        # Qt publishes its widgets to screen readers only when asked to.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if desktop.wayland:
            env.pop("DISPLAY")
            env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=desktop.wayland_socket, WAYLAND_DEBUG="client")
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra_env or {})
        self._stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([binary, *args], cwd=cwd, env=env, start_new_session=True,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._stderr)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, what, timeout=10.0):
        """The exit status once the program has ended by itself; ending is
        immediate in the program, the limit only absorbs a busy machine."""
        wait_for(lambda: not self.running(), what, timeout=timeout)
        return self.process.returncode

    def stderr_text(self):
        """What the program wrote on stderr; on Wayland also the protocol log."""
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait(timeout=5)
        self._stderr.close()
