#pragma once
// The header as the fixed header box can show it: whole lines only. A path
// too long for the box is shortened in its middle, never at its ends.

#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace quoteshow {

// How the header box lays out its text: centred, wrapped at word boundaries.
inline constexpr int kHeaderTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// True when `text`, laid out as the header box does, fits in `box` with no
// line cut off at the bottom or at a side.
bool FitsInBox(const QString &text, const QFontMetrics &metrics, const QSize &box);

// HeaderText(quotePath, chosenQuote) where it fits. Otherwise the path loses
// characters from its middle, replaced by "…": first from the folders, so
// that "File: ", the path's start, its file name and "Quote # n" all show;
// only when the file name alone is too long does it lose its middle too.
QString FittedHeaderText(const QString &quotePath, int chosenQuote, const QFontMetrics &metrics, const QSize &box);

} // namespace quoteshow
