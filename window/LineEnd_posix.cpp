/*
 * Ends each line with a single line feed, as POSIX text does.
 */
#include "window/WindowTexts.h"

namespace quoteshow {

QStringView platformLineEnd()
{
    return u"\n";
}

} // namespace quoteshow
