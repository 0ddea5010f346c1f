#pragma once
// Collecting the chosen quote's lines into the text that is shown.

#include "quotes/LineTable.h"

#include <QString>

#include <limits>

namespace quoteshow {

// The lines of quote `chosenQuote`, in file order, each followed by one
// carriage return; the quote after the last separator runs to the file's
// last line. Raises "Subscript out of range" for the table of an empty
// file, which has no slots, and an overflow Failure for a table of 32,767
// lines, whose slot indices would pass what 16 bits count. A quote whose
// lines take more than `mostQuoteBytes` of the file raises the overflow
// before any of them is read.
QString assembleQuote(const LineTable &lineTable, int chosenQuote,
                      qsizetype mostQuoteBytes = std::numeric_limits<qsizetype>::max());

} // namespace quoteshow
