/*
 * Reports a missing display when Qt would use X11 or Wayland yet neither display variable names
 * one.
 */
#include "startup/DisplayName.h"

#include <QByteArray>

namespace quoteshow {

QString missingDisplayReason()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset platform counts as needing a display, as does any xcb or wayland variant; every
    // other platform is let through.
    const bool needsDisplay = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return {};
}

} // namespace quoteshow
