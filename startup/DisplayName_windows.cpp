#include "startup/DisplayName.h"

namespace quoteshow {

// A Windows program always runs on a desktop.
QString missingDisplayReason()
{
    return {};
}

} // namespace quoteshow
