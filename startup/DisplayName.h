#pragma once
// Whether the windowing system is named at all, asked before Qt tries to
// connect to it (Qt would abort without one).

#include <QString>

namespace quoteshow {

// Why no display can be opened; empty when one may be.
QString missingDisplayReason();

} // namespace quoteshow
