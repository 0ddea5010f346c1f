#pragma once
// The fonts of the window's stored description as Qt fonts.

#include "window/StoredLayout.h"

#include <QFont>
#include <QString>

namespace quoteshow {

// The face to ask for: `family` where it is installed, else `substitute`
// where that is installed, else `family`, left to fontconfig's aliases.
// Asking for an installed face by its own name spares Qt's search through
// fontconfig's fallbacks, a tenth of start-up.
QString faceFor(const QString &family, const QString &substitute, const QStringList &installedFamilies);

// Whether the stored substitutes apply here: on Linux, where the Windows
// faces are seldom installed; not on Windows, which has them.
bool usesFaceSubstitutes();

// The described font, in the face that faceFor() picks where the
// description names a substitute and substitutes apply.
QFont fontFor(const StoredLayout::FontDescription &description);

} // namespace quoteshow
