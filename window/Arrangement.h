#pragma once
// Where the quote window goes and how large it is, worked out from plain
// numbers: the quote label's height, the window frame and the screen. Kept
// apart from the widgets so every desktop's case can be checked exactly.

#include "window/Twips.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace quoteshow {

// The client area's width: the stored width, or, where the window with its
// frame would be wider than the screen's available area, the widest whose
// frame stays in that area in device pixels (never narrower than the
// button). Qt rounds each logical figure from device pixels on its own: 1366
// device pixels at a scale of 3 are 455 logical ones, a border of 1 device
// pixel is 0, so the area is taken at its least and the frame at its largest.
int arrangedClientWidth(const TwipScale &scale, const QMargins &framePixels, const QRect &screenPixels,
                        const QRect &availablePixels, double devicePixelRatio);

// Where the controls stand across a client area `clientWidthPixels` wide.
// At the stored width exactly as stored; narrower, the header and the quote
// band keep their margins in proportion to the width, and the button keeps
// its size with its centre at the same proportion of the width.
struct ControlColumns {
    int headerLeft;
    int headerWidth;
    int bandLeft;
    int bandWidth;
    int buttonLeft;
};
ControlColumns columnsFor(const TwipScale &scale, int clientWidthPixels);

struct WindowArrangement {
    int buttonTopPixels;
    QSize clientPixels;
    // The frame's top-left corner, which is what a top-level move() places.
    QPoint framePositionPixels;
    // The band's height as shown: the quote's own, or less where the window
    // would otherwise be taller than the available area, and the band scrolls.
    int bandHeightPixels;
};

// The button one twip under the quote, which stands `headerGrowthPixels`
// lower than stored where the header box had to grow to show all of its
// lines; the window's outer height ends 460 twips below the button, unless the frame is so tall that the client area
// would then end less than 90 twips below it: the window grows instead.
// `labelHeightPixels` is the quote's height at the band's width for the
// arranged client width. A window that would be taller than the available
// area, frame included, is as tall as that area: the band is shortened to fit
// (never below its stored height) and scrolls. Centred on the screen, then
// moved into its available area so that the title bar and the start of
// every line stay reachable. Heights and places are fitted in device pixels,
// as arrangedClientWidth() fits the width, so that the frame lies within the
// area at every scale. However tall the quote, the window is no
// taller than the available area; only twip sums past single precision's
// range leave it none.
std::optional<WindowArrangement> arrangedWindow(const TwipScale &scale, int labelHeightPixels, const QMargins &framePixels,
                                 const QRect &screenPixels, const QRect &availablePixels,
                                 double devicePixelRatio, int headerGrowthPixels = 0);

// The band's height as arrangedWindow() shows any quote taller than it: the
// tallest band whose window fits the available area, never less than the
// stored band's height. A quote taller than this scrolls in a band this
// tall, and how much taller it is changes nothing in the arrangement. None
// where arrangedWindow() has none for a band that tall.
std::optional<int> tallestBandPixels(const TwipScale &scale, const QMargins &framePixels, const QRect &screenPixels,
                      const QRect &availablePixels, double devicePixelRatio, int headerGrowthPixels = 0);

} // namespace quoteshow
