#pragma once
// The quote window's stored description: positions and sizes in twips,
// fonts by family name, each with the look-alike that stands in where the
// family is not installed.

#include "window/Twips.h"

namespace quoteshow::StoredLayout {

struct FontDescription {
    const char *family;
    double pointSize;
    // Used where no font of `family` is installed; null leaves the choice to
    // fontconfig.
    const char *substituteFamily = nullptr;
};

// QuoteWindow's client area (its left and top are unused: the window is centred).
inline constexpr TwipRect kWindowClientTwips{60, 450, 11340, 2160};
inline constexpr TwipRect kQuoteBandTwips{360, 960, 10800, 300};
inline constexpr TwipRect kOkButtonTwips{4680, 1560, 1815, 495};
inline constexpr TwipRect kHeaderTwips{2640, 240, 5895, 615};

// Below the button; covers the bottom margin, the title bar and the frame.
inline constexpr int kBottomAllowanceTwips = 460;
// The client area's margin below the button where a tall frame leaves less.
inline constexpr int kLeastMarginBelowButtonTwips = 90;
// Between the quote's last line and the button.
inline constexpr int kButtonGapTwips = 1;

// Comic Neue is the look-alike fontconfig maps "Comic Sans MS" to; named
// here, Qt finds it without asking fontconfig.
inline constexpr FontDescription kWindowFont{"Comic Sans MS", 15.75, "Comic Neue"};
// DejaVu Sans comes with the program's package: the quote looks the same
// whichever other fonts are installed.
inline constexpr FontDescription kQuoteFont{"MS Sans Serif", 12.0, "DejaVu Sans"};
inline constexpr FontDescription kOkButtonFont{"Comic Sans MS", 24.0, "Comic Neue"};

} // namespace quoteshow::StoredLayout
