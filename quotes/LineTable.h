#pragma once
// Reading a quote file into its table of lines.
//
// A line ends at a carriage return, a carriage return and line feed, or a
// line feed, the same in every file and every encoding (TextDecoding.h); a
// leading byte-order mark belongs to no line. A separator line starts with
// "***" and closes the quote written above it.
//
// The file is read through once, piece by piece, and the table keeps only
// where each line starts and which lines are separators; a line's bytes are
// read again when the line is asked for. A file that cannot be read again
// (a pipe, a device) keeps its bytes instead.

#include "quotes/QuoteFileReader.h"
#include "quotes/QuotePath.h"
#include "quotes/TextDecoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace quoteshow {

// The most lines a quote file may have: its line and slot indices are 16-bit.
inline constexpr int kMaxLineCount = std::numeric_limits<std::int16_t>::max();

// Where a table's lines are read again from: the open file or kept bytes.
class TextSource;

class LineTable {
public:
    LineTable();
    ~LineTable();
    LineTable(LineTable &&) noexcept;
    LineTable &operator=(LineTable &&) noexcept;

    // The file's lines; the table has one slot more, empty, after them.
    std::int16_t lineCount() const { return lineCount_; }
    // Its separator lines: one quote more than this may be chosen.
    int separatorCount() const { return int(separatorSlots_.size()); }

    // Slot `index` of the table as text; a read outside the table (which has
    // no slots at all after an empty file) raises "Subscript out of range".
    // A file whose lines no longer lie where they were found raises "Device
    // I/O error" rather than show a line cut elsewhere.
    QString slot(std::int16_t index) const;

    // Reads the bytes of slots first .. end - 1 in one go, so that reading
    // those slots asks nothing more of the file.
    void readSlots(int first, int end) const;

    // The slots of quote `quote`, counted from 1: from the slot after the
    // separator that opens it (or slot 0) up to the separator that closes it,
    // or for the quote after the last separator through the empty last slot.
    // Empty for a number outside 1 .. separatorCount + 1.
    struct SlotRange {
        int first = 0;
        int end = 0;
    };
    SlotRange quoteSlots(int quote) const;
    // How many bytes of the file the lines of `range` take, line ends
    // included, known without reading them.
    qsizetype byteCount(SlotRange range) const;

private:
    friend struct LineTableBuilder;

    [[noreturn]] static void raiseOutOfRange();
    bool isSeparatorSlot(int index) const;
    bool holdsSlot(int index) const { return index >= heldFirst_ && index < heldEnd_; }
    // Whether `held`, read from heldFrom, splits into lines first .. end - 1
    // exactly where the table has them.
    bool splitsAsFound(QByteArrayView held, qsizetype heldFrom, int first, int end, bool readPast) const;
    TextEncoding encodingFor(QByteArrayView line) const;

    // A UTF-16 byte order, or UTF-8 for 8-bit text, whose lines are each
    // UTF-8 or Windows-1252 by their own bytes.
    TextEncoding encoding_ = TextEncoding::Utf8;
    // Where the text starts, after its byte-order mark.
    qsizetype textStart_ = 0;
    std::int16_t lineCount_ = 0;
    // Where each line starts in the file, then where the text ends, the
    // place of the empty last slot: lineCount + 1 offsets. A line's end is
    // found again from the next start when the line is read, which only one
    // quote's lines ever are. Offsets fit 32 bits: a quote file's text is
    // bounded far below 4 GiB.
    std::unique_ptr<std::uint32_t[]> lineStarts_;
    // The separators' slot indices, in order: where each quote ends.
    std::vector<std::int16_t> separatorSlots_;
    std::unique_ptr<TextSource> source_;
    // The bytes of the slots read last, from heldFrom_ in the file.
    mutable QByteArray held_;
    mutable qsizetype heldFrom_ = 0;
    mutable int heldFirst_ = 0;
    mutable int heldEnd_ = 0;
};

// Splits a quote file's bytes into lines, taking them `pieceBytes` at a time
// as a file is read. Raises an overflow Failure when the file has more than
// 32,767 lines.
LineTable loadLineTable(QByteArray fileBytes, qsizetype pieceBytes = kReadBufferBytes);

// Opens and reads the quote file at `quotePath`, relative paths taken from the
// current directory, through a buffer of `bufferBytes`. Raises a Failure when
// it cannot be opened or read, or when its text passes the size bound;
// std::bad_alloc when memory is refused. The table holds the file open for
// reading its lines again.
LineTable loadLineTable(const QuotePath &quotePath, qsizetype bufferBytes = kReadBufferBytes);

} // namespace quoteshow
