#pragma once
// Reading a quote file into its table of lines.
//
// A line ends at a carriage return, a carriage return and line feed, or a
// line feed, the same in every file and every encoding (TextDecoding.h); a
// leading byte-order mark belongs to no line. A separator line starts with
// "***" and closes the quote written above it.

#include "quotes/QuoteFileReader.h"
#include "quotes/QuotePath.h"
#include "quotes/TextDecoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace quoteshow {

// The two steps of reading whose memory grows with the file: reading its bytes
// and decoding a line. Start-up uses these; a test puts in its own to see
// memory refused at either step.
struct QuoteFileSteps {
    QuoteFileBytes (*readFile)(const QuotePath &quotePath, qsizetype limitBytes) = readQuoteFile;
    QString (*decodeLine)(QByteArrayView line, TextEncoding encoding) = quoteshow::decodeLine;
};

class LineTable {
public:
    // Slot `index` of the table as text; a read outside the table (which has
    // no slots at all after an empty file) raises "Subscript out of range".
    QString slot(std::int16_t index) const;
    // Whether slot `index` is a separator line, with the same bounds check.
    // Inline: the walk asks this of every slot.
    bool isSeparatorSlot(std::int16_t index) const { return spanAt(index).separator; }

    std::int16_t lineCount = 0;
    int separatorCount = 0;

private:
    friend LineTable loadLineTable(QByteArray fileBytes);
    friend LineTable loadLineTable(const QuotePath &quotePath, const QuoteFileSteps &steps);

    // Lines are kept as spans of the file's bytes and decoded only when read:
    // a quote file is read whole, but only one quote of it is ever shown.
    // Offsets fit 32 bits: a quote file's text is bounded far below 4 GiB.
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        bool separator = false;
    };
    const Span &spanAt(std::int16_t index) const
    {
        if (index < 0 || std::size_t(index) >= slots_.size())
            raiseOutOfRange();
        return slots_[std::size_t(index)];
    }
    [[noreturn]] static void raiseOutOfRange();
    TextEncoding encodingFor(QByteArrayView line) const;

    QByteArray bytes_;
    // UTF-8 stands for either 8-bit encoding until a line needs the verdict:
    // it takes a pass over the whole file, and an ASCII line reads the same
    // in both.
    mutable TextEncoding encoding_ = TextEncoding::Utf8;
    mutable bool eightBitUndecided_ = true;
    QString (*decodeLine_)(QByteArrayView line, TextEncoding encoding) = quoteshow::decodeLine;
    // lineCount + 1 slots, the last one empty; no slots when no line was read.
    std::vector<Span> slots_;
};

// Whether a line of an 8-bit file, as bytes, starts with "***".
bool isSeparatorLine(QByteArrayView line);

// Splits a quote file's bytes into lines. Raises an overflow Failure when the
// file has more than 32,767 lines.
LineTable loadLineTable(QByteArray fileBytes);

// Opens and reads the quote file at `quotePath`, relative paths taken from the
// current directory. Raises a Failure when it cannot be opened or read, or
// when its text passes the size bound; std::bad_alloc when memory is refused.
LineTable loadLineTable(const QuotePath &quotePath, const QuoteFileSteps &steps = {});

} // namespace quoteshow
