#pragma once
// The header as its box can show it: whole lines only, "Quote # n" always
// whole on one of them. A path too long for the box is shortened in its
// middle, never at its ends; and the whole header as a tooltip that fits on
// the screen.

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringView>

#include "text/PathText.h"

namespace quoteshow {

// The least number of characters a file name cut in its middle keeps.
inline constexpr int kFewestCharactersOfCutName = 6;

struct FittedHeader {
    QString text;
    // The box's height; more where the box is too narrow for even the
    // shortest header in the lines it holds, so that every line shows.
    int heightPixels;
};

// headerText(quotePath, chosenQuote) where it fits, found with one
// measurement. Otherwise whole folder names leave the path's middle, "…" in
// their place, the file name staying; only a file name too long for the
// box on its own is cut in its middle, keeping equal parts of both ends
// (whole characters, never fewer than kFewestCharactersOfCutName of them).
// "Quote # n" is never broken across lines. `font` lays the text out as the
// header box does.
FittedHeader fittedHeader(const QString &quotePath, int chosenQuote, const QFont &font, const QSize &box,
                          QStringView separatorSet = pathSeparators());

// `text` broken into lines no wider than `widthPixels` in `font`, at word
// boundaries where there are any, else anywhere, by line separators
// (U+2028), which end no paragraph: directional isolates hold across them.
QString wrappedToWidth(const QString &text, const QFont &font, int widthPixels);

} // namespace quoteshow
