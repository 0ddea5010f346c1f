"""Finding the program's windows and their controls from outside: on X11
through the X server, on Wayland through the protocol log, and on both
through the accessibility bus."""

import re

from accessible import find_all, wait_for_tree
from desktop import wait_for
from suite import BUILD
from xwindows import client_geometry, frame_extents, press_key, text_property, windows_of

APP_ID = "io.github.quoteshow.QuoteShow"


def wayland_requests(program, request):
    """The arguments of every `request` the program sent, in order, from its
    protocol log (WAYLAND_DEBUG=client), e.g. request "xdg_toplevel.set_title"."""
    interface, name = request.split(".")
    pattern = re.compile(rf"-> {re.escape(interface)}@\d+\.{re.escape(name)}\((.*)\)$", re.M)
    return [match.group(1) for match in pattern.finditer(program.stderr_text())]


KEYBOARD_KEY = re.compile(r"^\[.*\] wl_keyboard@\d+\.key\(", re.M)


def press(desktop, program, key, window=None):
    """A key press into the program's window. On Wayland, once weston has
    given the window the keyboard: before, the key would go nowhere. A key
    that the nested weston drops on a loaded machine (the program's protocol
    log shows it never arrived) is pressed again; one that arrived is never
    pressed twice."""
    if not desktop.wayland:
        press_key(desktop, key, window)
        return
    wait_for(lambda: re.search(r"^\[.*\] wl_keyboard@\d+\.enter\(", program.stderr_text(), re.M),
             "the window to take the keyboard focus")
    keys_before = len(KEYBOARD_KEY.findall(program.stderr_text()))
    for attempt in range(3):
        press_key(desktop, key, window)
        try:
            wait_for(lambda: len(KEYBOARD_KEY.findall(program.stderr_text())) > keys_before
                     or not program.running(), f"the key {key} to reach the program", timeout=5.0)
            return
        except AssertionError:
            if attempt == 2:
                raise


def wait_for_quote_window(desktop, program):
    """The program's mapped X window that carries the quote title; on Wayland
    None, once the window is up on the accessibility bus."""
    if desktop.wayland:
        wait_for_tree(desktop, program, lambda tree: any(node["name"] == BUILD["title"]
                                                         for node in find_all(tree, "filler")),
                      "the quote window on the accessibility bus")
        return None

    def find():
        assert program.running(), (f"the program ended with status {program.process.returncode}: "
                                   f"{program.stderr_text()}")
        shown = {window: text_property(desktop.x, window, "_NET_WM_NAME")
                 for window in windows_of(desktop.x, program.pid)}
        return [window for window, name in shown.items() if name == BUILD["title"]] or None

    return wait_for(find, "the quote window to be mapped")[0]


def wait_for_settled_tree(desktop, program, window, ready, what):
    """The program's accessible tree once ready(tree) holds and, given its X
    window, once that window has settled where the X server has it (a window
    manager frames a window after it is mapped, and the program may then
    move it), so that the positions read are the ones a click reaches."""
    last = {}

    def settled(tree):
        if not ready(tree):
            return False
        if window is None:
            return True
        framed = not desktop.window_manager or frame_extents(desktop, window)
        seen, last["seen"] = last.get("seen"), (tree["children"][0]["extents"], client_geometry(desktop, window))
        return framed and seen == last["seen"] and seen[0] == list(seen[1])

    return wait_for_tree(desktop, program, settled, what)


def read_form(desktop, program, window=None):
    """The window (its client area), the header label, the quote label and
    the button as a screen reader sees them. The header sits above the quote,
    so the labels are told apart by position, not by what they say."""

    def complete(tree):
        return len(find_all(tree, "label")) == 2 and len(find_all(tree, "push button")) == 1

    tree = wait_for_settled_tree(desktop, program, window, complete, "the quote window's controls")
    header, quote = sorted(find_all(tree, "label"), key=lambda node: node["extents"][1])
    (button,) = find_all(tree, "push button")
    (node,) = tree["children"]
    assert node["name"] == BUILD["title"]
    return {"window": node, "header": header, "quote": quote, "button": button}


def centre(node):
    x, y, width, height = node["extents"]
    return x + width // 2, y + height // 2
