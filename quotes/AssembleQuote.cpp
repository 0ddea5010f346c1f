#include "quotes/AssembleQuote.h"

#include "quotes/CheckedCounter.h"

namespace quoteshow {

QString assembleQuote(const LineTable &lineTable, int chosenQuote)
{
    // The table's bounds hold for every quote, whichever is chosen.
    (void)lineTable.isSeparatorSlot(0);
    (void)checkedIncrement(lineTable.lineCount);
    const auto [first, end] = lineTable.quoteSlots(chosenQuote);
    QString quoteText;
    for (int index = first; index < end; ++index) {
        quoteText += lineTable.slot(std::int16_t(index));
        quoteText += u'\r';
    }
    return quoteText;
}

} // namespace quoteshow
