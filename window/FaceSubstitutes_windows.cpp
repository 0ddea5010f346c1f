#include "window/FontChoice.h"

namespace quoteshow {

// "MS Sans Serif" and "Comic Sans MS" come with Windows.
bool usesFaceSubstitutes()
{
    return false;
}

// Qt's GDI font engine, the one it draws raster faces with, cuts their
// glyphs (see FontChoice.h).
bool drawsRasterFacesWhole()
{
    return false;
}

} // namespace quoteshow
