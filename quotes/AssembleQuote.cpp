#include "quotes/AssembleQuote.h"

#include "quotes/CheckedCounter.h"

namespace quoteshow {

QString assembleQuote(const LineTable &lineTable, int chosenQuote)
{
    QString quoteText;
    int currentQuote = 1;
    for (std::int16_t j = 0; j <= lineTable.lineCount; j = checkedIncrement(j)) {
        if (currentQuote == chosenQuote && !lineTable.isSeparatorSlot(j)) {
            quoteText += lineTable.slot(j);
            quoteText += u'\r';
        }
        if (lineTable.isSeparatorSlot(j))
            ++currentQuote;
    }
    return quoteText;
}

} // namespace quoteshow
