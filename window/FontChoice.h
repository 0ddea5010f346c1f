#pragma once
// The fonts of the window's stored description as Qt fonts.

#include "window/StoredLayout.h"

#include <QFont>
#include <QString>

namespace quoteshow {

// Names `substitute` as the face for `family`, but only where no font of
// `family` is installed: an installed font always wins.
void substituteMissingFamily(const QString &family, const QString &substitute);

// Whether the stored substitutes apply here: on Linux, where the Windows
// faces are seldom installed; not on Windows, which has them.
bool usesFaceSubstitutes();

// The described font, its substitute named first where it has one and
// substitutes apply.
QFont fontFor(const StoredLayout::FontDescription &description);

} // namespace quoteshow
