#include "resources/ProgramIcon.h"

namespace quoteshow {

// None: a window without an icon of its own takes its class's, which Qt
// loads from the executable's icon resource, and Windows picks from that
// icon the image for each place and scale (16 and 32 pixels in 16 colours
// at 100 %, 24, 48 or 256 pixels scaled down above), where the images
// compiled in would be stretched.
QIcon programIcon(int)
{
    return {};
}

} // namespace quoteshow
