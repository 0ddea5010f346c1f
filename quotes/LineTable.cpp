#include "quotes/LineTable.h"

#include "quotes/CheckedCounter.h"
#include "quotes/Failure.h"
#include "quotes/QuoteFileReader.h"
#include "quotes/TextDecoding.h"

#include <algorithm>

namespace quoteshow {

namespace {

// The byte that ends a line: a carriage return, unless the file holds none
// at all, as a file written on Linux does; its lines end at line feeds.
char LineEndIn(QByteArrayView text)
{
    return text.contains('\r') ? '\r' : '\n';
}

} // namespace

void LineTable::RaiseOutOfRange()
{
    RaiseFailure(ErrorCodes::SubscriptOutOfRange);
}

QString LineTable::Slot(std::int16_t index) const
{
    const Span &span = SpanAt(index);
    const QByteArrayView line = QByteArrayView(bytes_).sliced(span.start, span.length);
    // A line of a valid UTF-8 file is valid UTF-8 on its own: it was cut at
    // ASCII bytes, which never occur inside a multi-byte sequence.
    return utf8_ ? DecodeUtf8KeepingBom(line) : DecodeWindows1252(line);
}

// "***" is plain ASCII, so in UTF-8 and in Windows-1252 alike the first three
// characters are "***" exactly when the first three bytes are.
bool IsSeparatorLine(QByteArrayView line)
{
    return line.startsWith("***");
}

LineTable LoadLineTable(QByteArray fileBytes)
{
    LineTable table;
    table.bytes_ = std::move(fileBytes);
    const QByteArrayView text(table.bytes_);
    const char lineEnd = LineEndIn(text);
    // A guess that spares most regrowing for files of typical line lengths.
    table.slots_.reserve(std::size_t(std::min<qsizetype>(32768, text.size() / 32 + 2)));
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(lineEnd, pos);
        // The last line needs no terminator.
        if (end < 0)
            end = text.size();
        table.LineCount = CheckedIncrement(table.LineCount);
        const bool separator = IsSeparatorLine(text.sliced(pos, end - pos));
        table.SeparatorCount += separator ? 1 : 0;
        table.slots_.push_back({std::uint32_t(pos), std::uint32_t(end - pos), separator});
        pos = end + 1;
        if (lineEnd == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    if (table.LineCount > 0)
        table.slots_.push_back({});
    table.utf8_ = text.isValidUtf8();
    return table;
}

LineTable LoadLineTable(const QuotePath &quotePath)
{
    QuoteFileBytes file = ReadQuoteFile(quotePath);
    if (file.passedLimit) {
        // Line by line, the 32,768th line would have been met before the end
        // of so much text; only a file that gets that far is "too large".
        const QByteArrayView text(file.bytes);
        const char lineEnd = LineEndIn(text);
        int lineEnds = 0;
        for (qsizetype pos = text.indexOf(lineEnd); pos >= 0 && lineEnds < 32767; pos = text.indexOf(lineEnd, pos + 1))
            ++lineEnds;
        if (lineEnds >= 32767)
            RaiseFailure(ErrorCodes::Overflow);
        RaiseFailure(ErrorCodes::OutOfMemory);
    }
    return LoadLineTable(std::move(file.bytes));
}

} // namespace quoteshow
