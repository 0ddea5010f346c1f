/*
 * Turns the stored twip lengths into whole pixels by the screen's logical DPI, with a separate
 * ratio for each axis, and turns vertical pixels back into twips.
 */
#include "window/Twips.h"

#include <QScreen>

#include <cmath>

namespace quoteshow {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

TwipScale::TwipScale(double logicalDpiX, double logicalDpiY)
    : pixelsPerTwipX_(logicalDpiX / kTwipsPerInch), pixelsPerTwipY_(logicalDpiY / kTwipsPerInch)
{
}

TwipScale TwipScale::forScreen(const QScreen *screen)
{
    // Without a screen it assumes 96 DPI, where 15 twips make one pixel.
    if (!screen)
        return TwipScale(96.0, 96.0);
    return TwipScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

int TwipScale::xPixels(double twips) const
{
    // Rounds to the nearest pixel: at 96 DPI, 10800 twips give 720 pixels.
    return int(std::lround(twips * pixelsPerTwipX_));
}

int TwipScale::yPixels(double twips) const
{
    return int(std::lround(twips * pixelsPerTwipY_));
}

float TwipScale::yTwips(int pixels) const
{
    // Left unrounded, unlike the conversions to pixels.
    return float(double(pixels) / pixelsPerTwipY_);
}

QRect TwipScale::pixels(const TwipRect &rect) const
{
    return QRect(xPixels(rect.leftTwips), yPixels(rect.topTwips), xPixels(rect.widthTwips),
                 yPixels(rect.heightTwips));
}

} // namespace quoteshow
