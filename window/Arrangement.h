#pragma once
// Where the quote window goes and how large it is, worked out from plain
// numbers: the quote label's height, the window frame and the screen. Kept
// apart from the widgets so every desktop's case can be checked exactly.

#include "window/Twips.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quoteshow {

struct WindowArrangement {
    int buttonTopPixels;
    QSize clientPixels;
    // The frame's top-left corner, which is what a top-level move() places.
    QPoint framePositionPixels;
};

// The button one twip under the quote; the window's outer height ends 460
// twips below the button, unless the frame is so tall that the client area
// would then end less than 90 twips below it: the window grows instead.
// Centred on the screen, then moved into its available area so that the
// title bar and the start of every line stay reachable; never shrunk.
// Raises an overflow Failure for a window too tall to exist.
WindowArrangement ArrangedWindow(const TwipScale &scale, int labelHeightPixels, const QMargins &framePixels,
                                 const QRect &screenPixels, const QRect &availablePixels);

} // namespace quoteshow
