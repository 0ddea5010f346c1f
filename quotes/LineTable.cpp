#include "quotes/LineTable.h"

#include "quotes/Failure.h"
#include "quotes/LineEndBits.h"
#include "quotes/QuoteFileReader.h"
#include "quotes/ReadingMemory.h"
#include "quotes/TextDecoding.h"

#include <algorithm>
#include <memory>

namespace quoteshow {

namespace {

// How a file's text is laid out: the byte-order mark it starts with, if
// any, and whether its characters are 16-bit units.
struct TextForm {
    qsizetype markBytes = 0;
    bool utf16 = false;
    TextEncoding encoding = TextEncoding::Utf8;
};

TextForm textFormOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return {2, true, TextEncoding::Utf16LittleEndian};
    if (bytes.startsWith("\xFE\xFF"))
        return {2, true, TextEncoding::Utf16BigEndian};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {3, false, TextEncoding::Utf8};
    return {};
}

// "***" is plain ASCII, so in UTF-8 and in Windows-1252 alike the first three
// characters are "***" exactly when the first three bytes are.
bool startsWithAsterisks(const char *bytes, qsizetype length)
{
    return length >= 3 && bytes[0] == '*' && bytes[1] == '*' && bytes[2] == '*';
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

char16_t utf16UnitAt(QByteArrayView text, qsizetype at, TextEncoding byteOrder)
{
    const auto *unit = reinterpret_cast<const unsigned char *>(text.data() + at);
    return byteOrder == TextEncoding::Utf16BigEndian ? char16_t(unit[0] << 8 | unit[1])
                                                     : char16_t(unit[1] << 8 | unit[0]);
}

// Whether the line at `start` of `length` bytes starts with "***", as
// characters of a text in `encoding`.
bool isSeparator(QByteArrayView text, TextEncoding encoding, qsizetype start, qsizetype length)
{
    if (!isUtf16(encoding))
        return startsWithAsterisks(text.data() + start, length);
    if (length < 6)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (utf16UnitAt(text, start + 2 * i, encoding) != u'*')
            return false;
    }
    return true;
}

// The lines of a text, found in one pass over it. A line ends at CR, CR LF
// or LF; the last line needs no terminator.
struct LineSplit {
    // A text of n bytes has at most n lines.
    explicit LineSplit(qsizetype textBytes)
        : starts(std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(std::min<qsizetype>(kMaxLineCount, textBytes)) + 1))
    {
    }

    // Where each line starts, and after the last one where the text ends.
    std::unique_ptr<std::uint32_t[]> starts;
    int lineCount = 0;
    // The separator lines' indices.
    std::vector<std::int16_t> separators;
    // Whether the text held more than kMaxLineCount lines; the split stops
    // at the first line past them.
    bool overflow = false;
    bool lastLineTerminated = false;
};

// Adds the line at `start` to `split`, whose line starts are at `starts`, or
// marks the split overflowed when it holds the most lines already.
inline bool addLine(LineSplit &split, std::uint32_t *starts, int &lineCount, qsizetype start, bool separator)
{
    if (lineCount == kMaxLineCount) {
        split.overflow = true;
        return false;
    }
    if (separator) [[unlikely]]
        split.separators.push_back(std::int16_t(lineCount));
    starts[lineCount++] = std::uint32_t(start);
    return true;
}

// Splits an 8-bit text, from `from` on, one control byte to the next.
void splitEightBit(QByteArrayView text, qsizetype from, LineSplit &split)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype size = text.size();
    std::uint32_t *starts = split.starts.get();
    int lineCount = 0;
    qsizetype lineStart = from;
    const qsizetype lastBlockStart = size - kControlByteBlock;
    for (qsizetype at = from;;) {
        const qsizetype end = nextControlByte(bytes, at, size, lastBlockStart);
        if (end == size)
            break;
        const unsigned char byte = bytes[end];
        at = end + 1;
        if (byte == '\r') {
            if (at < size && bytes[at] == '\n')
                ++at;
        } else if (byte != '\n') {
            continue;
        }
        const bool separator = startsWithAsterisks(text.data() + lineStart, end - lineStart);
        if (!addLine(split, starts, lineCount, lineStart, separator))
            return;
        lineStart = at;
    }
    split.lastLineTerminated = lineCount > 0 && lineStart == size;
    if (lineStart < size) {
        const bool separator = startsWithAsterisks(text.data() + lineStart, size - lineStart);
        if (!addLine(split, starts, lineCount, lineStart, separator))
            return;
    }
    starts[lineCount] = std::uint32_t(size);
    split.lineCount = lineCount;
}

// Splits a UTF-16 text, from `from` on, one unit at a time. An odd byte at
// the end belongs to the last line, where it is decoded.
void splitUtf16(QByteArrayView text, qsizetype from, TextEncoding byteOrder, LineSplit &split)
{
    const auto isLineEnd = [&](qsizetype at) {
        const char16_t unit = utf16UnitAt(text, at, byteOrder);
        return unit == u'\r' || unit == u'\n';
    };
    const qsizetype size = text.size();
    std::uint32_t *starts = split.starts.get();
    int lineCount = 0;
    qsizetype lineStart = from;
    while (lineStart < size) {
        qsizetype end = lineStart;
        while (end + 1 < size && !isLineEnd(end))
            end += 2;
        const bool terminated = end + 1 < size;
        const bool separator = isSeparator(text, byteOrder, lineStart, (terminated ? end : size) - lineStart);
        if (!addLine(split, starts, lineCount, lineStart, separator))
            return;
        split.lastLineTerminated = terminated;
        if (!terminated)
            break;
        const bool crlf = utf16UnitAt(text, end, byteOrder) == u'\r' && end + 3 < size
            && utf16UnitAt(text, end + 2, byteOrder) == u'\n';
        lineStart = end + (crlf ? 4 : 2);
    }
    starts[lineCount] = std::uint32_t(size);
    split.lineCount = lineCount;
}

LineSplit splitLines(QByteArrayView text, const TextForm &form)
{
    LineSplit split(text.size());
    const qsizetype from = std::min(form.markBytes, text.size());
    if (form.utf16)
        splitUtf16(text, from, form.encoding, split);
    else
        splitEightBit(text, from, split);
    return split;
}

// How many bytes of line end lie just before `next`, the start of the line
// after the one at `start`: none after the last line when it has no line end.
qsizetype lineEndBytes(QByteArrayView text, TextEncoding encoding, qsizetype start, qsizetype next)
{
    if (!isUtf16(encoding)) {
        if (next == start || (text[next - 1] != '\r' && text[next - 1] != '\n'))
            return 0;
        return text[next - 1] == '\n' && next - start >= 2 && text[next - 2] == '\r' ? 2 : 1;
    }
    // An odd byte can only end the last line, which then has no line end.
    if (next == start || (next - start) % 2 != 0)
        return 0;
    const char16_t last = utf16UnitAt(text, next - 2, encoding);
    if (last != u'\r' && last != u'\n')
        return 0;
    return last == u'\n' && next - start >= 4 && utf16UnitAt(text, next - 4, encoding) == u'\r' ? 4 : 2;
}

} // namespace

void LineTable::raiseOutOfRange()
{
    raiseFailure(ErrorCodes::SubscriptOutOfRange);
}

LineTable::Span LineTable::spanAt(std::int16_t index) const
{
    if (index < 0 || index > lineCount_ || lineCount_ == 0)
        raiseOutOfRange();
    const qsizetype start = lineStarts_[std::size_t(index)];
    if (index == lineCount_)
        return {start, 0};
    const qsizetype next = lineStarts_[std::size_t(index) + 1];
    return {start, next - start - lineEndBytes(bytes_, encoding_, start, next)};
}

TextEncoding LineTable::encodingFor(QByteArrayView line) const
{
    if (isUtf16(encoding_))
        return encoding_;
    return line.isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString LineTable::slot(std::int16_t index) const
{
    const Span span = spanAt(index);
    const QByteArrayView line = QByteArrayView(bytes_).sliced(span.start, span.length);
    // Lines are cut at ASCII bytes, which never occur inside a multi-byte
    // sequence: each line's verdict is its own.
    const TextEncoding encoding = encodingFor(line);
    announceReadingMemory(ReadingMemory::LineText);
    return decodeLine(line, encoding);
}

LineTable::SlotRange LineTable::quoteSlots(int quote) const
{
    if (quote < 1 || quote > separatorCount() + 1 || lineCount_ == 0)
        return {};
    const std::size_t closing = std::size_t(quote - 1);
    const int first = closing == 0 ? 0 : separatorSlots_[closing - 1] + 1;
    const int end = closing < separatorSlots_.size() ? separatorSlots_[closing] : lineCount_ + 1;
    return {first, end};
}

LineTable loadLineTable(QByteArray fileBytes)
{
    LineTable table;
    table.bytes_ = std::move(fileBytes);
    const TextForm form = textFormOf(table.bytes_);
    if (form.utf16)
        table.encoding_ = form.encoding;
    LineSplit split = splitLines(table.bytes_, form);
    if (split.overflow)
        raiseFailure(ErrorCodes::Overflow);
    table.lineCount_ = std::int16_t(split.lineCount);
    table.separatorSlots_ = std::move(split.separators);
    table.lineStarts_ = std::move(split.starts);
    return table;
}

LineTable loadLineTable(const QuotePath &quotePath)
{
    QuoteFileBytes file = readQuoteFile(quotePath);
    if (file.passedLimit) {
        // Line by line, the 32,768th line would have been met before the end
        // of so much text; only a file that gets that far is "too large".
        const LineSplit split = splitLines(file.bytes, textFormOf(file.bytes));
        if (split.overflow || (split.lineCount == kMaxLineCount && split.lastLineTerminated))
            raiseFailure(ErrorCodes::Overflow);
        raiseFailure(ErrorCodes::OutOfMemory);
    }
    return loadLineTable(std::move(file.bytes));
}

} // namespace quoteshow
