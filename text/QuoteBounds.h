#pragma once
// What the quote band lays out at all. Beyond these bounds a quote is an
// overflow, found before it is laid out in full: characters of no width never
// fill a line, and the time HarfBuzz takes for a run of combining marks grows
// with the square of its length, so height alone bounds neither.

#include <QStringList>
#include <QStringView>

#include <optional>

namespace quoteshow {

// A line of the quote is laid out in pieces of at most this many characters:
// Qt analyses the whole text it is given before it lays out the first line,
// and a quote line may be tens of megabytes long of which only the start can
// ever be shown.
inline constexpr qsizetype kPieceChars = 16384;
// The most characters on one line of the band: half a piece, so that every
// piece but a quote line's last keeps at least half of what it laid out.
inline constexpr qsizetype kMostLineChars = kPieceChars / 2;

// The quote, in UTF-16 code units, each line end counting one: some 6,500
// lines of ordinary text, laid out in a few tenths of a second, and room for
// any writing system with its marks.
inline constexpr qsizetype kMostQuoteChars = qsizetype(1) << 19;
// The most bytes of its file a quote within that bound can take: no
// character takes more than four bytes a code unit (a UTF-16 line end, CR
// LF), so a quote of more is refused before it is read and decoded.
inline constexpr qsizetype kMostQuoteFileBytes = 4 * kMostQuoteChars;

// Whether the band may lay out the quote of `lines` at all: neither too many
// characters nor too many lines for it to lay out in time, nor too many
// changes of direction or script inside words.
bool withinQuoteBounds(const QStringList &lines);

// The lines the band shows the quote of `lines` in before any wraps: one for
// each of its lines, and one more for each carriage return, line feed, line
// separator or paragraph separator inside a line.
qsizetype shownLines(const QStringList &lines);

// The length of the piece that starts `rest` (the rest of a quote line, from
// a cluster boundary): the whole rest when it is short enough, otherwise up
// to the last cluster boundary within kPieceChars. None when a cluster on the
// way is longer than one drawn character may be.
std::optional<qsizetype> pieceLength(QStringView rest);

} // namespace quoteshow
