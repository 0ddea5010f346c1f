#pragma once
// The program's icon, carried inside the executable: one picture in three
// images, as a window icon traditionally is. On Windows the executable's
// icon resource, with its larger images, serves the windows instead.

#include <QIcon>

namespace quoteshow {

// The icon for a screen of `screenDepthBits` bits per pixel: a screen that
// cannot show 16 colours gets the black-and-white image, which stays legible
// there, instead of a dithered 16-colour one. Needs a QGuiApplication. On
// Windows none, so that the windows take the executable's.
QIcon programIcon(int screenDepthBits);

} // namespace quoteshow
