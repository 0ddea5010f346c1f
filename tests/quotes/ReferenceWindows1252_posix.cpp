/*
 * Decodes with Qt's named windows-1252 decoder, and gives an empty string when this Qt build has
 * none.
 */
#include "tests/quotes/ReferenceWindows1252.h"

#include <QStringDecoder>

namespace quoteshow::testing {

QString referenceWindows1252(const QByteArray &bytes)
{
    QStringDecoder windows1252("windows-1252", QStringDecoder::Flag::Stateless);
    return windows1252.isValid() ? windows1252.decode(bytes) : QString();
}

} // namespace quoteshow::testing
