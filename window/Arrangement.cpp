#include "window/Arrangement.h"

#include "quotes/Failure.h"
#include "window/StoredLayout.h"

#include <algorithm>
#include <cmath>

namespace quoteshow {

using namespace StoredLayout;

namespace {

// `pixels` out of `storedClient` scaled to a client `client` wide.
int proportional(int pixels, int storedClient, int client)
{
    return int(std::lround(double(pixels) * client / storedClient));
}

} // namespace

int usableWidthPixels(const QRect &availablePixels, double devicePixelRatio)
{
    const int logical = availablePixels.width();
    if (devicePixelRatio <= 1.0)
        return logical;
    // The fewest device pixels that Qt rounds to this many logical ones.
    const double leastDevice = std::ceil((logical - 0.5) * devicePixelRatio - 1e-9);
    return std::min(logical, int(std::floor(leastDevice / devicePixelRatio + 1e-9)));
}

int arrangedClientWidth(const TwipScale &scale, const QMargins &framePixels, const QRect &availablePixels,
                        double devicePixelRatio)
{
    const int stored = scale.xPixels(kWindowClientTwips.widthTwips);
    const int room = usableWidthPixels(availablePixels, devicePixelRatio) - framePixels.left() - framePixels.right();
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
    const int frameHeight = framePixels.top() + framePixels.bottom();
    // The button's top and the client area's height around a band this tall.
    struct Heights {
        float buttonTopTwips;
        float outerHeightTwips;
        int clientHeight;
    };
    const auto heightsFor = [&](int bandHeightPixels) {
        // Twip sums in single precision, as the window's stored description is.
        const float labelTopTwips = float(kQuoteBandTwips.topTwips) + scale.yTwips(headerGrowthPixels);
        const float buttonTopTwips = labelTopTwips + scale.yTwips(bandHeightPixels) + float(kButtonGapTwips);
        const float buttonBottomTwips = buttonTopTwips + float(kOkButtonTwips.heightTwips);
        const float outerHeightTwips = buttonBottomTwips + float(kBottomAllowanceTwips);
        const int clientHeight = std::max(scale.yPixels(outerHeightTwips) - frameHeight,
                                          scale.yPixels(buttonBottomTwips + float(kLeastMarginBelowButtonTwips)));
        return Heights{buttonTopTwips, outerHeightTwips, clientHeight};
    };

    Heights heights = heightsFor(labelHeightPixels);
    if (!std::isfinite(heights.outerHeightTwips))
        raiseFailure(ErrorCodes::Overflow);

    // Too tall for the available area: the band takes the height that
    // remains, and scrolls; never less than the stored band's height.
    int bandHeight = labelHeightPixels;
    const int roomHeight = availablePixels.height() - frameHeight;
    if (heights.clientHeight > roomHeight) {
        int low = std::min(scale.yPixels(kQuoteBandTwips.heightTwips), labelHeightPixels);
        int high = labelHeightPixels - 1;
        // The tallest band whose window fits, found by bisection: the
        // client area grows with the band.
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (heightsFor(mid).clientHeight <= roomHeight)
                low = mid;
            else
                high = mid - 1;
        }
        bandHeight = low;
        heights = heightsFor(bandHeight);
    }

    const QSize client(arrangedClientWidth(scale, framePixels, availablePixels, devicePixelRatio),
                       heights.clientHeight);
    const QSize outer(client.width() + framePixels.left() + framePixels.right(), heights.clientHeight + frameHeight);

    QPoint position(screenPixels.x() + (screenPixels.width() - outer.width()) / 2,
                    screenPixels.y() + (screenPixels.height() - outer.height()) / 2);
    // Inside the available area where it fits; where it does not, its
    // top-left corner still is.
    const int usableWidth = usableWidthPixels(availablePixels, devicePixelRatio);
    position.setX(std::max(std::min(position.x(), availablePixels.x() + usableWidth - outer.width()),
                           availablePixels.x()));
    position.setY(std::max(std::min(position.y(), availablePixels.y() + availablePixels.height() - outer.height()),
                           availablePixels.y()));
    return {scale.yPixels(heights.buttonTopTwips), client, position, bandHeight};
}

} // namespace quoteshow
