#include "window/Arrangement.h"

#include "quotes/Failure.h"
#include "window/StoredLayout.h"

#include <algorithm>
#include <cmath>

namespace quoteshow {

using namespace StoredLayout;

namespace {

// The largest size, in logical pixels, whose device size the window system
// still takes.
int largestLogicalPixels(double devicePixelRatio)
{
    return int(std::floor(double(kLargestWindowDevicePixels) / std::max(devicePixelRatio, 1e-3)));
}

// `pixels` out of `storedClient` scaled to a client `client` wide.
int proportional(int pixels, int storedClient, int client)
{
    return int(std::lround(double(pixels) * client / storedClient));
}

} // namespace

int arrangedClientWidth(const TwipScale &scale, const QMargins &framePixels, const QRect &availablePixels)
{
    const int stored = scale.xPixels(kWindowClientTwips.widthTwips);
    const int room = availablePixels.width() - framePixels.left() - framePixels.right();
    if (stored <= room)
        return stored;
    return std::max(room, scale.xPixels(kOkButtonTwips.widthTwips));
}

ControlColumns columnsFor(const TwipScale &scale, int clientWidthPixels)
{
    const int stored = scale.xPixels(kWindowClientTwips.widthTwips);
    const QRect header = scale.pixels(kHeaderTwips);
    const QRect band = scale.pixels(kQuoteBandTwips);
    const QRect button = scale.pixels(kOkButtonTwips);
    if (clientWidthPixels == stored)
        return {header.x(), header.width(), band.x(), band.width(), button.x()};

    const int w = clientWidthPixels;
    const int headerLeft = proportional(header.x(), stored, w);
    const int headerRight = proportional(stored - header.x() - header.width(), stored, w);
    const int bandLeft = proportional(band.x(), stored, w);
    const int bandRight = proportional(stored - band.x() - band.width(), stored, w);
    // Twice the centre, so that half pixels stay exact until the end.
    const double buttonCentreTwice = double(2 * button.x() + button.width()) * w / stored;
    const int buttonLeft = int(std::lround((buttonCentreTwice - button.width()) / 2));
    return {headerLeft, w - headerLeft - headerRight, bandLeft, w - bandLeft - bandRight,
            std::clamp(buttonLeft, 0, std::max(0, w - button.width()))};
}

WindowArrangement arrangedWindow(const TwipScale &scale, int labelHeightPixels, const QMargins &framePixels,
                                 const QRect &screenPixels, const QRect &availablePixels,
                                 double devicePixelRatio, int headerGrowthPixels)
{
    const int largestPixels = largestLogicalPixels(devicePixelRatio);
    // Twip sums in single precision, as the window's stored description is.
    const float labelHeightTwips = scale.yTwips(labelHeightPixels);
    const float labelTopTwips = float(kQuoteBandTwips.topTwips) + scale.yTwips(headerGrowthPixels);
    const float buttonTopTwips = labelTopTwips + labelHeightTwips + float(kButtonGapTwips);
    const float buttonBottomTwips = buttonTopTwips + float(kOkButtonTwips.heightTwips);
    const float outerHeightTwips = buttonBottomTwips + float(kBottomAllowanceTwips);
    if (!std::isfinite(outerHeightTwips) || outerHeightTwips > scale.yTwips(largestPixels))
        raiseFailure(ErrorCodes::Overflow);

    const int frameHeight = framePixels.top() + framePixels.bottom();
    const int clientHeight = std::max(scale.yPixels(outerHeightTwips) - frameHeight,
                                      scale.yPixels(buttonBottomTwips + float(kLeastMarginBelowButtonTwips)));
    // A tall frame grows the window past what the twip sum allowed for.
    if (clientHeight + frameHeight > largestPixels)
        raiseFailure(ErrorCodes::Overflow);
    const QSize client(arrangedClientWidth(scale, framePixels, availablePixels), clientHeight);
    const QSize outer(client.width() + framePixels.left() + framePixels.right(), clientHeight + frameHeight);

    QPoint position(screenPixels.x() + (screenPixels.width() - outer.width()) / 2,
                    screenPixels.y() + (screenPixels.height() - outer.height()) / 2);
    // Inside the available area where it fits; where it does not, its
    // top-left corner still is.
    position.setX(std::max(std::min(position.x(), availablePixels.x() + availablePixels.width() - outer.width()),
                           availablePixels.x()));
    position.setY(std::max(std::min(position.y(), availablePixels.y() + availablePixels.height() - outer.height()),
                           availablePixels.y()));
    return {scale.yPixels(buttonTopTwips), client, position};
}

} // namespace quoteshow
