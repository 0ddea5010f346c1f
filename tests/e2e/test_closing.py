"""Ending a shown quote window the ways a user does: clicking OK, pressing
Enter or Space on the focused button, pressing Escape, closing it from the
title bar. Each ends the program at once with status 0."""

import pytest

from window_view import centre, press, read_form, wait_for_quote_window
from xwindows import click_at, send_delete_window

X11 = ("x11", "openbox", "openbox-tall")


def click_ok(desktop, program, window, form):
    click_at(desktop, *centre(form["button"]))


def press_enter(desktop, program, window, form):
    press(desktop, program, "Return", window)


def press_space(desktop, program, window, form):
    press(desktop, program, "space", window)


def press_escape(desktop, program, window, form):
    press(desktop, program, "Escape", window)


def close_from_title_bar(desktop, program, window, form):
    if desktop.window_manager:
        # The window manager's own close, which asks the program politely.
        press(desktop, program, "alt+F4", window)
    else:
        # No title bar: the request a window manager sends from its close button.
        send_delete_window(desktop, window)


@pytest.mark.parametrize("action", [
    pytest.param(click_ok, marks=pytest.mark.only_on(*X11)),
    press_enter,
    press_space,
    press_escape,
    pytest.param(close_from_title_bar, marks=pytest.mark.only_on(*X11)),
], ids=lambda action: action.__name__)
def test_user_ends_the_program(desktop, quoteshow, tmp_path, sample, action):
    (tmp_path / "Jokes.TXT").write_bytes(open(sample, "rb").read())
    program = quoteshow(tmp_path)
    window = wait_for_quote_window(desktop, program)
    form = read_form(desktop, program, window)
    assert program.running(), "the program ended before it was told to"
    action(desktop, program, window, form)
    assert program.wait_exit("the program to end") == 0
