/*
 * POSIX answers: slash separates paths, substitutes apply, no outline preference.
 */
#include "text/SystemConventions.h"

namespace quoteshow {

QStringView pathSeparators()
{
    return u"/";
}

bool usesFaceSubstitutes()
{
    return true;
}

bool prefersOutlineFaces()
{
    return false;
}

} // namespace quoteshow
