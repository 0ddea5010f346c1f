/*
 * Turns a stored font description into a QFont, choosing its face by the installed families:
 * fontFor takes the substitute route through faceFor where one is named and substitutes apply,
 * else the outline route through outlineFaceFor where outline faces are preferred, else keeps the
 * stored family unchanged.
 */
#include "window/FontChoice.h"

#include "text/SystemConventions.h"

#include <QFontDatabase>
#include <QStringList>

namespace quoteshow {

QString faceFor(const QString &family, const QString &substitute, const QStringList &installedFamilies)
{
    if (!installedFamilies.contains(family, Qt::CaseInsensitive)
        && installedFamilies.contains(substitute, Qt::CaseInsensitive))
        return substitute;
    return family;
}

QString outlineTwin(const QString &family)
{
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Microsoft Sans Serif");
    return QString();
}

QString outlineFaceFor(const QString &family, bool familyIsOutline, const QStringList &installedFamilies)
{
    const QString twin = outlineTwin(family);
    // A raster face without a twin, or whose twin is not installed, keeps its own name.
    if (!familyIsOutline && !twin.isEmpty() && installedFamilies.contains(twin, Qt::CaseInsensitive))
        return twin;
    return family;
}

QFont fontFor(const StoredLayout::FontDescription &description)
{
    QString face = QString::fromLatin1(description.family);
    if (description.substituteFamily && usesFaceSubstitutes()) {
        face = faceFor(face, QString::fromLatin1(description.substituteFamily), QFontDatabase::families());
    } else if (prefersOutlineFaces()) {
        const QStringList installed = QFontDatabase::families();
        // An uninstalled face counts as no outline, so it too falls to its twin.
        const bool outline = installed.contains(face, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(face);
        face = outlineFaceFor(face, outline, installed);
    }
    QFont font(face);
    font.setPointSizeF(description.pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace quoteshow
