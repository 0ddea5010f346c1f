"""Top-level windows as the X server and a window manager see them, read with
python-xlib; input goes in as real key presses and clicks (XTEST) through
xdotool."""

import select
import threading

from Xlib import X, Xatom, display, error, protocol

from desktop import wait_for


def window_tree(window):
    """The window and every window below it, depth first."""
    yield window
    try:
        children = window.query_tree().children
    except error.BadWindow:
        return  # gone meanwhile
    for child in children:
        yield from window_tree(child)


def windows_of(x, pid):
    """The mapped client windows that the process with this pid owns, found
    by the _NET_WM_PID that Qt sets; frames of a window manager hold them."""
    pid_atom = x.intern_atom("_NET_WM_PID")
    found = []
    for window in window_tree(x.screen().root):
        try:
            prop = window.get_full_property(pid_atom, Xatom.CARDINAL)
            if prop and prop.value[0] == pid and window.get_attributes().map_state == X.IsViewable:
                found.append(window.id)
        except Exception:
            continue  # a window that has just gone
    return found


def text_property(x, window, name):
    """A string property such as WM_NAME or _NET_WM_NAME; None when unset."""
    prop = x.create_resource_object("window", window).get_full_property(x.intern_atom(name), X.AnyPropertyType)
    if prop is None:
        return None
    value = prop.value
    return value.decode() if isinstance(value, bytes) else value


def frame_extents(desktop, window):
    """(left, right, top, bottom) of the window manager's frame; None until
    the window is framed."""
    prop = desktop.x.create_resource_object("window", window).get_full_property(
        desktop.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    return tuple(prop.value) if prop else None


def client_geometry(desktop, window):
    """(x, y, width, height) of the client area, in screen pixels."""
    client = desktop.x.create_resource_object("window", window)
    origin = client.translate_coords(desktop.x.screen().root, 0, 0)
    geometry = client.get_geometry()
    return -origin.x, -origin.y, geometry.width, geometry.height


def focus(desktop, window, timeout=10.0):
    """Gives the window the keyboard: through the window manager if there is
    one, else directly."""
    verb = "windowactivate" if desktop.window_manager else "windowfocus"
    desktop.run(["xdotool", verb, str(window)], check=True)
    wait_for(lambda: desktop.x.get_input_focus().focus.id == window, "the window to take the keyboard focus",
             timeout)


def press_key(desktop, key, window=None, timeout=10.0):
    """A key press as from the keyboard; into the window when one is named,
    else to whatever has the focus (weston's output, on Wayland). `timeout`
    bounds the wait for the focus."""
    if window is not None:
        focus(desktop, window, timeout)
    desktop.run(["xdotool", "key", "--clearmodifiers", key], check=True)


def click_at(desktop, x, y):
    # Not "mousemove --sync": it waits for motion that never comes when the
    # pointer already rests there.
    desktop.run(["xdotool", "mousemove", str(x), str(y)], check=True)

    def arrived():
        pointer = desktop.x.screen().root.query_pointer()
        return (pointer.root_x, pointer.root_y) == (x, y)

    wait_for(arrived, f"the pointer to reach {x},{y}")
    desktop.run(["xdotool", "click", "1"], check=True)


def send_delete_window(desktop, window):
    """The WM_DELETE_WINDOW message that a window manager sends when the user
    closes a window from its title bar."""
    client = desktop.x.create_resource_object("window", window)
    event = protocol.event.ClientMessage(
        window=client, client_type=desktop.atom("WM_PROTOCOLS"),
        data=(32, [desktop.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    client.send_event(event)
    desktop.x.flush()


class WindowWatch:
    """Every window mapped as a child of the root while the watch runs, caught
    as X events, so that even one shown for a moment is seen (top-level
    windows, or under a window manager their frames); and, polled, every
    client window of the process with every name it was seen with. Started
    before the process, it is told the process's pid once known."""

    def __init__(self, desktop):
        self.pid = None
        self._x = display.Display(desktop.env["DISPLAY"])
        self._x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._x.sync()  # listening from here on, before the program starts
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self.root_maps = []
        self.names_seen = {}
        self.errors = []

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(timeout=10)
        self._x.sync()  # a round trip brings in every event generated so far
        self._drain()
        self._x.close()
        return False

    def _drain(self):
        while self._x.pending_events():
            event = self._x.next_event()
            if event.type == X.MapNotify:
                self.root_maps.append(event.window.id)

    def _run(self):
        while not self._stop.is_set():
            self._drain()
            try:
                for window in windows_of(self._x, self.pid) if self.pid else []:
                    try:
                        name = text_property(self._x, window, "_NET_WM_NAME")
                    except error.BadWindow:
                        continue  # gone since the search
                    self.names_seen.setdefault(window, set()).add(name)
            except Exception as failure:
                self.errors.append(failure)
            select.select([self._x.fileno()], [], [], 0.05)
