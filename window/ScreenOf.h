#pragma once
// The screen a window is on.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quoteshow {

// The screen `widget`'s window is on once it exists, and before that the
// primary screen, where it is created. (QWidget::screen() would take the
// screen that holds the hidden window's centre, which with several X
// screens, all starting at the origin, may be another one.)
inline const QScreen *screenOf(const QWidget *widget)
{
    if (const QWindow *window = widget->window()->windowHandle(); window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace quoteshow
