#include "resources/ProgramIcon.h"

namespace quoteshow {

// None: a window without an icon of its own takes its class's, which Qt
// loads from the executable's icon resource. Windows then picks the image
// for each place and scale from all of that icon's (the 16 and 32-pixel
// ones in 16 colours at 100 %, the 24, 48 and 256-pixel ones at larger
// scales), where the images compiled in would be stretched.
QIcon programIcon(int)
{
    return {};
}

} // namespace quoteshow
