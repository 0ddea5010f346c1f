#include "resources/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

namespace quoteshow {
namespace {

// QImage reads XPM itself. Reading the PNGs in icon/ would make Qt look up
// and load every image-format plugin first, a tenth of the start-up's own
// work, for three tiny images.
#include "resources/ProgramIcon.xpm"

} // namespace

QIcon programIcon(int screenDepthBits)
{
    QIcon icon;
    if (screenDepthBits < 4) {
        icon.addPixmap(QPixmap::fromImage(QImage(kIcon32TwoColoursXpm)));
    } else {
        icon.addPixmap(QPixmap::fromImage(QImage(kIcon32SixteenColoursXpm)));
        icon.addPixmap(QPixmap::fromImage(QImage(kIcon16SixteenColoursXpm)));
    }
    return icon;
}

} // namespace quoteshow
