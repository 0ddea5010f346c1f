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
char lineEndIn(QByteArrayView text)
{
    return text.contains('\r') ? '\r' : '\n';
}

} // namespace

void LineTable::raiseOutOfRange()
{
    raiseFailure(ErrorCodes::SubscriptOutOfRange);
}

QString LineTable::slot(std::int16_t index) const
{
    const Span &span = spanAt(index);
    const QByteArrayView line = QByteArrayView(bytes_).sliced(span.start, span.length);
    // A line of a valid UTF-8 file is valid UTF-8 on its own: it was cut at
    // ASCII bytes, which never occur inside a multi-byte sequence.
    return decodeLine_(line, utf8_);
}

// "***" is plain ASCII, so in UTF-8 and in Windows-1252 alike the first three
// characters are "***" exactly when the first three bytes are.
bool isSeparatorLine(QByteArrayView line)
{
    return line.startsWith("***");
}

LineTable loadLineTable(QByteArray fileBytes)
{
    LineTable table;
    table.bytes_ = std::move(fileBytes);
    const QByteArrayView text(table.bytes_);
    const char lineEnd = lineEndIn(text);
    // A guess that spares most regrowing for files of typical line lengths.
    table.slots_.reserve(std::size_t(std::min<qsizetype>(32768, text.size() / 32 + 2)));
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(lineEnd, pos);
        // The last line needs no terminator.
        if (end < 0)
            end = text.size();
        table.lineCount = checkedIncrement(table.lineCount);
        const bool separator = isSeparatorLine(text.sliced(pos, end - pos));
        table.separatorCount += separator ? 1 : 0;
        table.slots_.push_back({std::uint32_t(pos), std::uint32_t(end - pos), separator});
        pos = end + 1;
        if (lineEnd == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    if (table.lineCount > 0)
        table.slots_.push_back({});
    table.utf8_ = text.isValidUtf8();
    return table;
}

LineTable loadLineTable(const QuotePath &quotePath, const QuoteFileSteps &steps)
{
    QuoteFileBytes file = steps.readFile(quotePath, kQuoteFileLimitBytes);
    if (file.passedLimit) {
        // Line by line, the 32,768th line would have been met before the end
        // of so much text; only a file that gets that far is "too large".
        const QByteArrayView text(file.bytes);
        const char lineEnd = lineEndIn(text);
        int lineEnds = 0;
        for (qsizetype pos = text.indexOf(lineEnd); pos >= 0 && lineEnds < 32767; pos = text.indexOf(lineEnd, pos + 1))
            ++lineEnds;
        if (lineEnds >= 32767)
            raiseFailure(ErrorCodes::Overflow);
        raiseFailure(ErrorCodes::OutOfMemory);
    }
    LineTable table = loadLineTable(std::move(file.bytes));
    table.decodeLine_ = steps.decodeLine;
    return table;
}

} // namespace quoteshow
