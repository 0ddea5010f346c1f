#pragma once
// A widget's tooltip as the pointer resting on it asks for it: some are
// built only then.

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace quoteshow::testing {

inline QString askedToolTip(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    QToolTip::hideText();
    return widget->toolTip();
}

} // namespace quoteshow::testing
