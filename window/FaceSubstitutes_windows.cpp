#include "window/FontChoice.h"

namespace quoteshow {

// "MS Sans Serif" and "Comic Sans MS" come with Windows.
bool usesFaceSubstitutes()
{
    return false;
}

} // namespace quoteshow
