#include "window/FontChoice.h"

namespace quoteshow {

// "MS Sans Serif" and "Comic Sans MS" come with Windows.
bool UsesFaceSubstitutes()
{
    return false;
}

} // namespace quoteshow
