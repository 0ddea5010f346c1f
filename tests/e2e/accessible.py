"""What a screen reader sees of the running program over AT-SPI.

Run as a script it prints, as JSON, the accessible tree of the application
with the given process id: each object's role, name, description and extents
(on Wayland relative to the window). Each look runs in a process of its own,
so that it starts from a fresh view of the accessibility bus."""

import json
import subprocess
import sys

from desktop import wait_for


def snapshot(desktop, pid):
    """The program's accessible tree, or None while it is not published."""
    result = subprocess.run([sys.executable, "-B", __file__, str(pid)], env=desktop.env, capture_output=True,
                            text=True, timeout=15)
    if result.returncode != 0:
        raise RuntimeError(f"reading the accessibility tree failed: {result.stderr.strip()}")
    return json.loads(result.stdout)


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def find_all(tree, role):
    return [node for node in walk(tree) if node["role"] == role]


def wait_for_tree(desktop, program, ready, what):
    """Polls until ready(tree) holds; returns that tree."""
    def look():
        assert program.running(), (f"the program ended with status {program.process.returncode} "
                                   f"while waiting for {what}: {program.stderr_text()[-2000:]}")
        tree = snapshot(desktop, program.pid)
        return tree if tree is not None and ready(tree) else None

    return wait_for(look, what)


def _describe(accessible, Atspi):
    node = {"role": accessible.get_role_name(), "name": accessible.get_name(),
            "description": accessible.get_description(), "extents": None, "children": []}
    if accessible.get_role() != Atspi.Role.APPLICATION:
        rect = accessible.get_extents(Atspi.CoordType.SCREEN)
        node["extents"] = [rect.x, rect.y, rect.width, rect.height]
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            node["children"].append(_describe(child, Atspi))
    return node


def _dump(pid):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    # Milliseconds: a program that is going away must not stall the look.
    Atspi.set_timeout(3000, 3000)
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application is not None and application.get_process_id() == pid:
                return _describe(application, Atspi)
        except Exception:
            continue  # an application that has just gone
    return None


if __name__ == "__main__":
    json.dump(_dump(int(sys.argv[1])), sys.stdout)
