#pragma once
// Code page 1252 as the system decodes it, to check the program's own
// decoding against.

#include <QByteArray>
#include <QString>

namespace quoteshow::testing {

// `bytes` decoded as Windows-1252 by the system's reference: on Linux ICU's
// converter, through Qt; on Windows, whose Qt is built without ICU, the
// system's own code page 1252. Empty when there is none.
QString referenceWindows1252(const QByteArray &bytes);

} // namespace quoteshow::testing
