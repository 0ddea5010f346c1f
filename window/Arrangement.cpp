#include "window/Arrangement.h"

#include "window/StoredLayout.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace quoteshow {

using namespace StoredLayout;

namespace {

// `pixels` out of `storedClient` scaled to a client `client` wide.
int proportional(int pixels, int storedClient, int client)
{
    return int(std::lround(double(pixels) * client / storedClient));
}

// The least whole number not below `value`, forgiving the rounding error
// of a product that is whole in exact arithmetic.
int ceilOf(double value)
{
    return int(std::ceil(value - 1e-9));
}

// One direction of the screen as the window system counts it, in device
// pixels. Qt gives every size and place in logical pixels, each rounded on
// its own from device ones (a screen of 1366 at a scale of 3 is 455, an
// openbox border of 1 is 0), so the area and the frame are taken at their
// least and their largest, and the window is placed where its frame stays
// inside whatever the device figures are.
class DeviceAxis {
public:
    // `screenStart` and `screenLength` are the screen's, whose start is the
    // same in both units; `start` and `length` the available area's;
    // `marginBefore` and `marginAfter` the frame's on either side.
    DeviceAxis(int screenStart, int screenLength, int start, int length, int marginBefore, int marginAfter,
               double ratio)
        : origin_(screenStart), ratio_(std::max(ratio, 1.0))
    {
        if (ratio_ == 1.0) {
            first_ = start - screenStart;
            end_ = first_ + length;
            marginBefore_ = marginBefore;
            marginAfter_ = marginAfter;
            return;
        }
        const int offset = start - screenStart;
        // Device figures that Qt rounds to `logical` lie within half a
        // logical pixel of it; one exactly halfway rounds up.
        first_ = offset == 0 ? 0 : ceilOf((offset + 0.5) * ratio_) - 1;
        const int leastFirst = offset == 0 ? 0 : ceilOf((offset - 0.5) * ratio_);
        end_ = start + length == screenStart + screenLength ? ceilOf((screenLength - 0.5) * ratio_)
                                                            : leastFirst + ceilOf((length - 0.5) * ratio_);
        marginBefore_ = ceilOf((marginBefore + 0.5) * ratio_) - 1;
        marginAfter_ = ceilOf((marginAfter + 0.5) * ratio_) - 1;
    }

    // The device size of a logical one, and the device place of a logical
    // offset from the screen's start, as Qt rounds them.
    int device(int logical) const { return int(std::lround(logical * ratio_)); }

    // The least offset of the client area from the screen's start that
    // keeps the frame after the area's start.
    int leastOffset() const { return ceilOf((first_ + marginBefore_ - 0.5) / ratio_); }
    // The longest client area whose frame ends inside the area when the
    // client stands at the least offset.
    int room() const
    {
        const int rest = end_ - marginAfter_ - device(leastOffset());
        return ceilOf((rest + 0.5) / ratio_) - 1;
    }
    // Where a client area `length` long stands, offset from the screen's
    // start: `wanted`, or nearer the area where its frame would leave it,
    // and where it cannot fit, at the least offset.
    int offsetFor(int wanted, int length) const
    {
        const int rest = end_ - marginAfter_ - device(length);
        const int most = ceilOf((rest + 0.5) / ratio_) - 1;
        return std::max(std::min(wanted, most), leastOffset());
    }
    int origin() const { return origin_; }

private:
    int origin_;
    double ratio_;
    // The area's first device pixel at the latest, and one past its last at
    // the earliest, from the screen's start; the frame's at their largest.
    int first_ = 0;
    int end_ = 0;
    int marginBefore_ = 0;
    int marginAfter_ = 0;
};

DeviceAxis horizontalAxis(const QRect &screenPixels, const QRect &availablePixels, const QMargins &framePixels,
                          double devicePixelRatio)
{
    return DeviceAxis(screenPixels.x(), screenPixels.width(), availablePixels.x(), availablePixels.width(),
                      framePixels.left(), framePixels.right(), devicePixelRatio);
}

DeviceAxis verticalAxis(const QRect &screenPixels, const QRect &availablePixels, const QMargins &framePixels,
                        double devicePixelRatio)
{
    return DeviceAxis(screenPixels.y(), screenPixels.height(), availablePixels.y(), availablePixels.height(),
                      framePixels.top(), framePixels.bottom(), devicePixelRatio);
}

} // namespace

int arrangedClientWidth(const TwipScale &scale, const QMargins &framePixels, const QRect &screenPixels,
                        const QRect &availablePixels, double devicePixelRatio)
{
    const int stored = scale.xPixels(kWindowClientTwips.widthTwips);
    const int room = horizontalAxis(screenPixels, availablePixels, framePixels, devicePixelRatio).room();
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

std::optional<WindowArrangement> arrangedWindow(const TwipScale &scale, int labelHeightPixels,
                                                const QMargins &framePixels, const QRect &screenPixels,
                                                const QRect &availablePixels, double devicePixelRatio,
                                                int headerGrowthPixels)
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
        return std::nullopt;

    // Too tall for the available area: the band takes the height that
    // remains, and scrolls; never less than the stored band's height.
    const DeviceAxis vertical = verticalAxis(screenPixels, availablePixels, framePixels, devicePixelRatio);
    int bandHeight = labelHeightPixels;
    const int roomHeight = vertical.room();
    if (heights.clientHeight > roomHeight) {
        const int least = std::min(scale.yPixels(kQuoteBandTwips.heightTwips), labelHeightPixels);
        // The tallest band whose window fits: the client area grows with
        // the band, so the first taller one that does not fit ends it.
        const auto taller = std::views::iota(least, labelHeightPixels) | std::views::drop(1);
        bandHeight = least
                     + int(std::ranges::partition_point(
                               taller, [&](int band) { return heightsFor(band).clientHeight <= roomHeight; })
                           - taller.begin());
        heights = heightsFor(bandHeight);
    }

    const QSize client(arrangedClientWidth(scale, framePixels, screenPixels, availablePixels, devicePixelRatio),
                       heights.clientHeight);
    const QSize outer(client.width() + framePixels.left() + framePixels.right(), heights.clientHeight + frameHeight);

    // Centred on the screen, then inside the available area where it fits;
    // where it does not, its top-left corner still is. move() places the
    // frame's corner, and the client area the frame's logical margin on.
    const DeviceAxis horizontal = horizontalAxis(screenPixels, availablePixels, framePixels, devicePixelRatio);
    const int centredX = screenPixels.x() + (screenPixels.width() - outer.width()) / 2 + framePixels.left();
    const int centredY = screenPixels.y() + (screenPixels.height() - outer.height()) / 2 + framePixels.top();
    const QPoint position(
        horizontal.origin() + horizontal.offsetFor(centredX - horizontal.origin(), client.width()) - framePixels.left(),
        vertical.origin() + vertical.offsetFor(centredY - vertical.origin(), client.height()) - framePixels.top());
    return WindowArrangement{scale.yPixels(heights.buttonTopTwips), client, position, bandHeight};
}

std::optional<int> tallestBandPixels(const TwipScale &scale, const QMargins &framePixels, const QRect &screenPixels,
                                     const QRect &availablePixels, double devicePixelRatio, int headerGrowthPixels)
{
    // No widget is taller: no quote is shown in a taller band.
    constexpr int kTallestWidgetPixels = (1 << 24) - 1;
    const std::optional<WindowArrangement> arrangement = arrangedWindow(
        scale, kTallestWidgetPixels, framePixels, screenPixels, availablePixels, devicePixelRatio, headerGrowthPixels);
    if (!arrangement)
        return std::nullopt;
    return arrangement->bandHeightPixels;
}

} // namespace quoteshow
