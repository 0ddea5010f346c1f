#pragma once
// Reading a quote file into its table of lines.
//
// A line ends at a carriage return, a carriage return and line feed, or a
// line feed, the same in every file and every encoding (TextDecoding.h); a
// leading byte-order mark belongs to no line. A separator line starts with
// "***" and closes the quote written above it.

#include "quotes/QuotePath.h"
#include "quotes/TextDecoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace quoteshow {

// The most lines a quote file may have: its line and slot indices are 16-bit.
inline constexpr int kMaxLineCount = std::numeric_limits<std::int16_t>::max();

class LineTable {
public:
    // The file's lines; the table has one slot more, empty, after them.
    std::int16_t lineCount() const { return lineCount_; }
    // Its separator lines: one quote more than this may be chosen.
    int separatorCount() const { return int(separatorSlots_.size()); }

    // Slot `index` of the table as text; a read outside the table (which has
    // no slots at all after an empty file) raises "Subscript out of range".
    QString slot(std::int16_t index) const;

    // The slots of quote `quote`, counted from 1: from the slot after the
    // separator that opens it (or slot 0) up to the separator that closes it,
    // or for the quote after the last separator through the empty last slot.
    // Empty for a number outside 1 .. separatorCount + 1.
    struct SlotRange {
        int first = 0;
        int end = 0;
    };
    SlotRange quoteSlots(int quote) const;

private:
    friend LineTable loadLineTable(QByteArray fileBytes);

    // A line's place in the file's bytes, its line end left out.
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    Span spanAt(std::int16_t index) const;
    [[noreturn]] static void raiseOutOfRange();
    TextEncoding encodingFor(QByteArrayView line) const;

    QByteArray bytes_;
    // A UTF-16 byte order, or UTF-8 for 8-bit text, whose lines are each
    // UTF-8 or Windows-1252 by their own bytes.
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::int16_t lineCount_ = 0;
    // Where each line starts in the file's bytes, then where the text ends,
    // the place of the empty last slot: lineCount + 1 offsets, which are the
    // table's slots only when a line was read. A line's end is found again
    // from the next start when the line is read, which only one quote's lines
    // ever are. Offsets fit 32 bits: a quote file's text is bounded far below
    // 4 GiB.
    std::unique_ptr<std::uint32_t[]> lineStarts_;
    // The separators' slot indices, in order: where each quote ends.
    std::vector<std::int16_t> separatorSlots_;
};

// Splits a quote file's bytes into lines. Raises an overflow Failure when the
// file has more than 32,767 lines.
LineTable loadLineTable(QByteArray fileBytes);

// Opens and reads the quote file at `quotePath`, relative paths taken from the
// current directory. Raises a Failure when it cannot be opened or read, or
// when its text passes the size bound; std::bad_alloc when memory is refused.
LineTable loadLineTable(const QuotePath &quotePath);

} // namespace quoteshow
