#include "window/Arrangement.h"

#include "quotes/Failure.h"
#include "window/StoredLayout.h"

#include <algorithm>
#include <cmath>

namespace quoteshow {

using namespace StoredLayout;

WindowArrangement ArrangedWindow(const TwipScale &scale, int labelHeightPixels, const QMargins &framePixels,
                                 const QRect &screenPixels, const QRect &availablePixels)
{
    // Twip sums in single precision, as the window's stored description is.
    const float labelHeightTwips = scale.YTwips(labelHeightPixels);
    const float buttonTopTwips = float(kQuoteBandTwips.topTwips) + labelHeightTwips + float(kButtonGapTwips);
    const float buttonBottomTwips = buttonTopTwips + float(kOkButtonTwips.heightTwips);
    const float outerHeightTwips = buttonBottomTwips + float(kBottomAllowanceTwips);
    if (!std::isfinite(outerHeightTwips) || outerHeightTwips > scale.YTwips(kLargestWindowPixels))
        RaiseFailure(ErrorCodes::Overflow);

    const int frameHeight = framePixels.top() + framePixels.bottom();
    const int clientHeight = std::max(scale.YPixels(outerHeightTwips) - frameHeight,
                                      scale.YPixels(buttonBottomTwips + float(kLeastMarginBelowButtonTwips)));
    const QSize client(scale.XPixels(kWindowClientTwips.widthTwips), clientHeight);
    const QSize outer(client.width() + framePixels.left() + framePixels.right(), clientHeight + frameHeight);

    QPoint position(screenPixels.x() + (screenPixels.width() - outer.width()) / 2,
                    screenPixels.y() + (screenPixels.height() - outer.height()) / 2);
    // Inside the available area where it fits; where it does not, its
    // top-left corner still is.
    position.setX(std::max(std::min(position.x(), availablePixels.x() + availablePixels.width() - outer.width()),
                           availablePixels.x()));
    position.setY(std::max(std::min(position.y(), availablePixels.y() + availablePixels.height() - outer.height()),
                           availablePixels.y()));
    return {scale.YPixels(buttonTopTwips), client, position};
}

} // namespace quoteshow
