#include "window/FontChoice.h"

namespace quoteshow {

bool usesFaceSubstitutes()
{
    return true;
}

bool drawsRasterFacesWhole()
{
    return true;
}

} // namespace quoteshow
