/*
 * Decodes through the system's code page 1252 in two calls: the first, given no buffer, returns
 * the count of UTF-16 units, and the second fills a string of that length.
 */
#include "tests/quotes/ReferenceWindows1252.h"

#include <windows.h>

namespace quoteshow::testing {

QString referenceWindows1252(const QByteArray &bytes)
{
    const int size = MultiByteToWideChar(1252, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    // Empty input makes the first call return 0, so the string stays empty.
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(1252, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t *>(text.data()),
                        size);
    return text;
}

} // namespace quoteshow::testing
