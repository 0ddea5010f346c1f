#include "window/FontChoice.h"

namespace quoteshow {

bool usesFaceSubstitutes()
{
    return true;
}

} // namespace quoteshow
