/*
 * POSIX: face substitutes apply; faces are never swapped for outline twins.
 */
#include "window/FontChoice.h"

namespace quoteshow {

bool usesFaceSubstitutes()
{
    return true;
}

bool prefersOutlineFaces()
{
    return false;
}

} // namespace quoteshow
