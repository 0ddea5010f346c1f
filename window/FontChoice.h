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

// The outline (TrueType) face that Windows itself draws a raster face's
// text in where a program needs an outline: "Microsoft Sans Serif" for
// "MS Sans Serif"; empty for a face that has none.
QString outlineTwin(const QString &family);

// The face to ask for where outline faces are preferred: `family` where it is
// installed as an outline face (`familyIsOutline`); else, as a raster face
// only or not at all, its outline twin, where that is installed.
QString outlineFaceFor(const QString &family, bool familyIsOutline, const QStringList &installedFamilies);

// The described font, in the face that faceFor() picks where the
// description names a substitute and substitutes apply, or else that
// outlineFaceFor() picks where outline faces are preferred.
QFont fontFor(const StoredLayout::FontDescription &description);

} // namespace quoteshow
