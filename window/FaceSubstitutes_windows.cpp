#include "window/FontChoice.h"

namespace quoteshow {

// "MS Sans Serif" and "Comic Sans MS" come with Windows.
bool usesFaceSubstitutes()
{
    return false;
}

// See FontChoice.h: "MS Sans Serif" is a raster face here.
bool prefersOutlineFaces()
{
    return true;
}

} // namespace quoteshow
