#include "quotes/LineTable.h"

#include "quotes/CheckedCounter.h"
#include "quotes/Failure.h"
#include "quotes/QuoteFileReader.h"
#include "quotes/TextDecoding.h"

#include <algorithm>
#include <cstring>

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

struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    bool terminated = false;
};

// The lines of a text one after another, found in one pass over the text. A
// line ends at CR, CR LF or LF; the last line needs no terminator.
class LineSplitter {
public:
    LineSplitter(QByteArrayView text, const TextForm &form)
        : text_(text), form_(form), pos_(std::min(form.markBytes, text.size()))
    {
    }

    bool next(Line &line) { return form_.utf16 ? nextUtf16(line) : nextEightBit(line); }

    // Whether `line` starts with "***", as characters of the text's form.
    bool isSeparator(const Line &line) const
    {
        if (!form_.utf16)
            return startsWithAsterisks(text_.data() + line.start, line.length);
        if (line.length < 6)
            return false;
        for (int i = 0; i < 3; ++i) {
            if (unitAt(line.start + 2 * i) != u'*')
                return false;
        }
        return true;
    }

private:
    // Where CR and LF next occur are kept apart and searched again only once
    // passed, so each is searched for once over the whole text.
    qsizetype find(char byte) const
    {
        const void *found = std::memchr(text_.data() + pos_, byte, std::size_t(text_.size() - pos_));
        return found ? static_cast<const char *>(found) - text_.data() : text_.size();
    }

    bool nextEightBit(Line &line)
    {
        if (pos_ >= text_.size())
            return false;
        if (nextCarriageReturn_ < pos_)
            nextCarriageReturn_ = find('\r');
        if (nextLineFeed_ < pos_)
            nextLineFeed_ = find('\n');
        const qsizetype end = std::min(nextCarriageReturn_, nextLineFeed_);
        line = {pos_, end - pos_, end < text_.size()};
        pos_ = end == nextCarriageReturn_ && nextLineFeed_ == end + 1 ? end + 2 : end + 1;
        return true;
    }

    char16_t unitAt(qsizetype at) const
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(text_.data() + at);
        return form_.encoding == TextEncoding::Utf16BigEndian ? char16_t(bytes[0] << 8 | bytes[1])
                                                              : char16_t(bytes[1] << 8 | bytes[0]);
    }

    // An odd byte at the end belongs to the last line, where it is decoded.
    bool nextUtf16(Line &line)
    {
        if (pos_ >= text_.size())
            return false;
        qsizetype end = pos_;
        while (end + 1 < text_.size() && unitAt(end) != u'\r' && unitAt(end) != u'\n')
            end += 2;
        if (end + 1 >= text_.size()) {
            line = {pos_, text_.size() - pos_, false};
            pos_ = text_.size();
            return true;
        }
        line = {pos_, end - pos_, true};
        const bool crlf = unitAt(end) == u'\r' && end + 3 < text_.size() && unitAt(end + 2) == u'\n';
        pos_ = end + (crlf ? 4 : 2);
        return true;
    }

    QByteArrayView text_;
    TextForm form_;
    qsizetype pos_ = 0;
    qsizetype nextCarriageReturn_ = -1;
    qsizetype nextLineFeed_ = -1;
};

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

void LineTable::raiseOutOfRange()
{
    raiseFailure(ErrorCodes::SubscriptOutOfRange);
}

TextEncoding LineTable::encodingFor(QByteArrayView line) const
{
    if (eightBitUndecided_ && !isAscii(line)) {
        encoding_ = QByteArrayView(bytes_).isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        eightBitUndecided_ = false;
    }
    return encoding_;
}

QString LineTable::slot(std::int16_t index) const
{
    const Span &span = spanAt(index);
    const QByteArrayView line = QByteArrayView(bytes_).sliced(span.start, span.length);
    // A line of a valid UTF-8 file is valid UTF-8 on its own: it was cut at
    // ASCII bytes, which never occur inside a multi-byte sequence.
    return decodeLine_(line, encodingFor(line));
}

bool isSeparatorLine(QByteArrayView line)
{
    return startsWithAsterisks(line.data(), line.size());
}

LineTable loadLineTable(QByteArray fileBytes)
{
    LineTable table;
    table.bytes_ = std::move(fileBytes);
    const QByteArrayView text(table.bytes_);
    const TextForm form = textFormOf(text);
    if (form.utf16) {
        table.encoding_ = form.encoding;
        table.eightBitUndecided_ = false;
    }
    // A guess that spares most regrowing for files of typical line lengths.
    table.slots_.reserve(std::size_t(std::min<qsizetype>(32768, text.size() / 32 + 2)));
    LineSplitter lines(text, form);
    for (Line line; lines.next(line);) {
        table.lineCount = checkedIncrement(table.lineCount);
        const bool separator = lines.isSeparator(line);
        table.separatorCount += separator ? 1 : 0;
        table.slots_.push_back({std::uint32_t(line.start), std::uint32_t(line.length), separator});
    }
    if (table.lineCount > 0)
        table.slots_.push_back({});
    return table;
}

LineTable loadLineTable(const QuotePath &quotePath, const QuoteFileSteps &steps)
{
    QuoteFileBytes file = steps.readFile(quotePath, kQuoteFileLimitBytes);
    if (file.passedLimit) {
        // Line by line, the 32,768th line would have been met before the end
        // of so much text; only a file that gets that far is "too large".
        const QByteArrayView text(file.bytes);
        LineSplitter lines(text, textFormOf(text));
        int lineEnds = 0;
        for (Line line; lineEnds < 32767 && lines.next(line);)
            lineEnds += line.terminated ? 1 : 0;
        if (lineEnds >= 32767)
            raiseFailure(ErrorCodes::Overflow);
        raiseFailure(ErrorCodes::OutOfMemory);
    }
    LineTable table = loadLineTable(std::move(file.bytes));
    table.decodeLine_ = steps.decodeLine;
    return table;
}

} // namespace quoteshow
