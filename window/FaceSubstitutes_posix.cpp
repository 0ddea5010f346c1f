#include "window/FontChoice.h"

namespace quoteshow {

bool UsesFaceSubstitutes()
{
    return true;
}

} // namespace quoteshow
