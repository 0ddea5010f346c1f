#pragma once
// The header as the fixed header box can show it: whole lines only. A path
// too long for the box is shortened in its middle, never at its ends; and
// the whole header as a tooltip that fits on the screen.

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace quoteshow {

// The least number of characters a file name cut in its middle keeps.
inline constexpr int kFewestCharactersOfCutName = 6;

// headerText(quotePath, chosenQuote) where it fits. Otherwise whole folder
// names leave the path's middle, "…" in their place, the file name staying;
// only a file name too long for the box on its own is cut in its middle,
// keeping equal parts of both ends (whole characters, never fewer than
// kFewestCharactersOfCutName of them).
QString fittedHeaderText(const QString &quotePath, int chosenQuote, const QFontMetrics &metrics, const QSize &box);

// `text` broken into lines no wider than `widthPixels` in `font`, at word
// boundaries where there are any, else anywhere, by line separators
// (U+2028), which end no paragraph: directional isolates hold across them.
QString wrappedToWidth(const QString &text, const QFont &font, int widthPixels);

} // namespace quoteshow
