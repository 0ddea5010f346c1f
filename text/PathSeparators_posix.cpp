/*
 * On POSIX systems the forward slash alone separates the names in a path.
 */
#include "text/PathText.h"

namespace quoteshow {

QStringView pathSeparators()
{
    return u"/";
}

} // namespace quoteshow
