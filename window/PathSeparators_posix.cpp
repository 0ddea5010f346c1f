/*
 * On this platform, paths are split into names only at the slash.
 */
#include "window/WindowTexts.h"

namespace quoteshow {

QStringView pathSeparators()
{
    return u"/";
}

} // namespace quoteshow
