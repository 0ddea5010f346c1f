#include "window/FontChoice.h"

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

QFont fontFor(const StoredLayout::FontDescription &description)
{
    QString face = QString::fromLatin1(description.family);
    if (description.substituteFamily && usesFaceSubstitutes())
        face = faceFor(face, QString::fromLatin1(description.substituteFamily), QFontDatabase::families());
    QFont font(face);
    font.setPointSizeF(description.pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace quoteshow
