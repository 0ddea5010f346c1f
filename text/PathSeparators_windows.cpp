#include "text/PathText.h"

namespace quoteshow {

// Windows takes both, even within one path.
QStringView pathSeparators()
{
    return u"/\\";
}

} // namespace quoteshow
