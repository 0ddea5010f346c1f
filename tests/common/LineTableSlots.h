#pragma once
// A line table's slots as text, to compare them with the lines expected.

#include "quotes/LineTable.h"

#include <QStringList>

namespace quoteshow::testing {

// Every slot, the empty last one included.
inline QStringList slotsOf(const LineTable &table)
{
    QStringList slotTexts;
    for (int index = 0; index <= table.lineCount(); ++index)
        slotTexts << table.slot(std::int16_t(index));
    return slotTexts;
}

} // namespace quoteshow::testing
