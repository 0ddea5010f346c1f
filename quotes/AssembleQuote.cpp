#include "quotes/AssembleQuote.h"

#include "quotes/Failure.h"

#include <algorithm>

namespace quoteshow {

Quote assembleQuote(const LineTable &lineTable, int chosenQuote, qsizetype mostQuoteBytes)
{
    // The table's bounds hold whichever quote is chosen: an empty file's
    // table has no slot 0, and past a table of 32,767 lines the 16-bit slot
    // index would overflow.
    if (lineTable.lineCount() == 0)
        raiseFailure(ErrorCodes::SubscriptOutOfRange);
    if (lineTable.lineCount() == kMaxLineCount)
        raiseFailure(ErrorCodes::Overflow);
    const LineTable::SlotRange quoteRange = lineTable.quoteSlots(chosenQuote);
    if (lineTable.byteCount(quoteRange) > mostQuoteBytes)
        raiseFailure(ErrorCodes::Overflow);
    const auto [first, end] = quoteRange;
    // The quote's bytes in one read, not one per line, with the separators
    // around it: a file changed since it was scanned shows a whole quote of
    // its own or none.
    lineTable.readSlots(first - 1, end + 1);
    Quote quote{chosenQuote, {}};
    // The table's empty last slot is no line of the file: it would show as
    // an empty line under a quote that no separator closes.
    const int lineEnd = std::min(end, int(lineTable.lineCount()));
    quote.lines.reserve(std::max(0, lineEnd - first));
    for (int index = first; index < lineEnd; ++index)
        quote.lines.append(lineTable.slot(std::int16_t(index)));
    return quote;
}

} // namespace quoteshow
