#pragma once
// The header as the fixed header box can show it: whole lines only. A path
// too long for the box is shortened in its middle, never at its ends.

#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace quoteshow {

// HeaderText(quotePath, chosenQuote) where it fits. Otherwise the path loses
// characters from its middle, replaced by "…": first from the folders, so
// that "File: ", the path's start, its file name and "Quote # n" all show;
// only when the file name alone is too long does it lose its middle too.
QString FittedHeaderText(const QString &quotePath, int chosenQuote, const QFontMetrics &metrics, const QSize &box);

} // namespace quoteshow
