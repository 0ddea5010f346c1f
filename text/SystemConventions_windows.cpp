#include "text/SystemConventions.h"

namespace quoteshow {

// Windows takes both, even within one path.
QStringView pathSeparators()
{
    return u"/\\";
}

// "MS Sans Serif" and "Comic Sans MS" come with Windows.
bool usesFaceSubstitutes()
{
    return false;
}

// See SystemConventions.h: "MS Sans Serif" is a raster face here.
bool prefersOutlineFaces()
{
    return true;
}

} // namespace quoteshow
