#include "window/FontChoice.h"

#include <QFontDatabase>
#include <QStringList>

namespace quoteshow {

void substituteMissingFamily(const QString &family, const QString &substitute)
{
    if (QFontDatabase::hasFamily(family) || QFont::substitutes(family).contains(substitute, Qt::CaseInsensitive))
        return;
    QFont::insertSubstitution(family, substitute);
}

QFont fontFor(const StoredLayout::FontDescription &description)
{
    const QString family = QString::fromLatin1(description.family);
    if (description.substituteFamily && usesFaceSubstitutes())
        substituteMissingFamily(family, QString::fromLatin1(description.substituteFamily));
    QFont font(family);
    font.setPointSizeF(description.pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace quoteshow
