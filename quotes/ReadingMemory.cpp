/*
 * The program's announcement of a memory request, which does nothing.
 */
#include "quotes/ReadingMemory.h"

namespace quoteshow {

void announceReadingMemory(ReadingMemory) {}

} // namespace quoteshow
