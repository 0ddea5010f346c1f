#pragma once
// A line table's slots as text, to compare them with the lines expected.

#include "quotes/LineTable.h"

#include <QStringList>

namespace quoteshow::testing {

// Every slot, the empty last one included.
inline QStringList SlotsOf(const LineTable &table)
{
    QStringList slotTexts;
    for (int index = 0; index <= table.LineCount; ++index)
        slotTexts << table.Slot(std::int16_t(index));
    return slotTexts;
}

} // namespace quoteshow::testing
