#pragma once
// Collecting the chosen quote's lines from the line table.

#include "quotes/LineTable.h"
#include "quotes/Quote.h"

#include <limits>

namespace quoteshow {

// Quote `chosenQuote` with its lines, in file order; the quote after the
// last separator runs to the file's last line. Raises "Subscript out of
// range" for the table of an empty file, which has no slots, and an
// overflow Failure for a table of 32,767 lines, whose slot indices would
// pass what 16 bits count. A quote whose
// lines take more than `mostQuoteBytes` of the file raises the overflow
// before any of them is read.
Quote assembleQuote(const LineTable &lineTable, int chosenQuote,
                    qsizetype mostQuoteBytes = std::numeric_limits<qsizetype>::max());

} // namespace quoteshow
