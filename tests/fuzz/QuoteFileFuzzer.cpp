// libFuzzer target: arbitrary bytes as a quote file, read into the line table
// (whole and in pieces of a few bytes), a quote chosen for three draws and
// assembled. Every result is compared with a deliberately simple second
// reading of the same text written here, so a wrong line, quote or error code
// stops the run, not only a crash.

#include "quotes/AssembleQuote.h"
#include "quotes/ChooseQuote.h"
#include "quotes/Failure.h"
#include "quotes/LineTable.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

using quoteshow::Failure;
namespace ErrorCodes = quoteshow::ErrorCodes;

constexpr int kMaxLines = 32767;
constexpr float kLargestBelowOne = 1.0f - 1.0f / 16777216.0f; // 1 - 2^-24

[[noreturn]] void violated(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "quote file invariant violated: %s %s\n", what,
                 detail.toUtf8().constData());
    std::abort();
}

void expect(bool holds, const char *what, const QString &detail = {})
{
    if (!holds)
        violated(what, detail);
}

// A line ends at CR, CRLF or LF. A final terminator adds no line.
struct SplitText {
    std::vector<QString> lines;
    std::vector<QString> terminators; // "" only for an unterminated last line
};

SplitText splitSimply(const QString &text)
{
    SplitText split;
    QString current;
    bool lineOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            split.lines.push_back(current);
            split.terminators.push_back(crlf ? QStringLiteral("\r\n") : QString(text[i]));
            current.clear();
            lineOpen = false;
            if (crlf)
                ++i;
        } else {
            current += text[i];
            lineOpen = true;
        }
    }
    if (lineOpen) {
        split.lines.push_back(current);
        split.terminators.push_back(QString());
    }
    return split;
}

bool startsWithThreeAsterisks(const QString &line)
{
    return line.size() >= 3 && line[0] == u'*' && line[1] == u'*' && line[2] == u'*';
}

// Quote k runs from after separator k-1 up to separator k. One past the last
// separator is the rounding case: the lines after it.
QString expectedQuoteText(const std::vector<QString> &lines, int chosenQuote)
{
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (startsWithThreeAsterisks(lines[i]))
            separators.push_back(i);
    }
    QString text;
    auto appendLines = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            text += lines[i] + u'\r';
    };
    const auto quoteCount = int(separators.size());
    if (chosenQuote >= 1 && chosenQuote <= quoteCount) {
        const std::size_t from = chosenQuote == 1 ? 0 : separators[std::size_t(chosenQuote) - 2] + 1;
        appendLines(from, separators[std::size_t(chosenQuote) - 1]);
    } else if (chosenQuote == quoteCount + 1) {
        appendLines(quoteCount == 0 ? 0 : separators.back() + 1, lines.size());
    }
    return text;
}

void expectFailureCode(const Failure &failure, std::int32_t expectedCode, const char *step)
{
    expect(failure.errorCode == expectedCode, step,
           QStringLiteral("raised code %1, expected %2").arg(failure.errorCode).arg(expectedCode));
    expect(failure.errorDescription == quoteshow::errorDescriptionFor(expectedCode)
               && !failure.errorDescription.isEmpty(),
           step, QStringLiteral("description \"%1\"").arg(failure.errorDescription));
}

std::uint64_t fnv1a(const std::uint8_t *data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// r = 0 always picks quote 1; r = 1 - 2^-24 picks the last quote, or the one
// past it when the count is a power of two; any other r stays in 1..count,
// equal to the exact floor(r * count) + 1 or one above it.
void checkQuoteNumber(float r, int separatorCount, int number)
{
    const QString detail = QStringLiteral("r=%1 count=%2 number=%3")
                               .arg(double(r), 0, 'g', 10).arg(separatorCount).arg(number);
    const bool powerOfTwo = separatorCount > 0 && (separatorCount & (separatorCount - 1)) == 0;
    if (r == 0.0f) {
        expect(number == 1, "quoteNumberFor(0) is not 1", detail);
    } else if (r == kLargestBelowOne) {
        const int expected = separatorCount == 0 ? 1 : powerOfTwo ? separatorCount + 1 : separatorCount;
        expect(number == expected, "quoteNumberFor(1 - 2^-24) is wrong", detail);
    } else {
        const double exact = std::floor(double(r) * separatorCount) + 1.0;
        expect(number >= 1 && number <= std::max(separatorCount, 1), "quoteNumberFor out of range", detail);
        expect(number == int(exact) || number == int(exact) + 1, "quoteNumberFor far from floor(r*n+1)", detail);
    }
}

void checkAssembly(const quoteshow::LineTable &table, const SplitText &split, int chosenQuote)
{
    const auto lineCount = int(split.lines.size());
    std::optional<QString> quoteText;
    try {
        QString text;
        for (const QString &line : quoteshow::assembleQuote(table, chosenQuote).lines)
            text += line + u'\r';
        quoteText = text;
    } catch (const Failure &failure) {
        if (lineCount == 0)
            expectFailureCode(failure, ErrorCodes::SubscriptOutOfRange, "assembleQuote of an empty file");
        else if (lineCount == kMaxLines)
            expectFailureCode(failure, ErrorCodes::Overflow, "assembleQuote of 32767 lines");
        else
            violated("assembleQuote raised a Failure", QStringLiteral("code %1, %2 lines, quote %3")
                                                           .arg(failure.errorCode).arg(lineCount).arg(chosenQuote));
        return;
    }
    expect(lineCount != 0, "assembleQuote of an empty file did not raise code 9");
    expect(lineCount != kMaxLines, "assembleQuote of 32767 lines did not raise code 6");
    const QString expected = expectedQuoteText(split.lines, chosenQuote);
    expect(*quoteText == expected, "QuoteText differs",
           QStringLiteral("quote %1: got %2 chars, expected %3").arg(chosenQuote).arg(quoteText->size()).arg(expected.size()));
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no encoded
// surrogates, nothing past U+10FFFF.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    auto continuation = [&](qsizetype i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < n && p[i] >= low && p[i] <= high;
    };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF
                   && continuation(i + 1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF)
                   && continuation(i + 2)) {
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4
                   && continuation(i + 1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF)
                   && continuation(i + 2) && continuation(i + 3)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

enum class Form { EightBit, Utf16LittleEndian, Utf16BigEndian };

// The byte-order mark a file starts with: its length and what follows it.
std::pair<qsizetype, Form> markOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return {2, Form::Utf16LittleEndian};
    if (bytes.startsWith("\xFE\xFF"))
        return {2, Form::Utf16BigEndian};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {3, Form::EightBit};
    return {0, Form::EightBit};
}

// The whole text at once: code points first, then each as UTF-16; a
// surrogate outside a pair, and an odd last byte, are U+FFFD.
QString decodedUtf16(const QByteArray &bytes, bool bigEndian)
{
    std::vector<char32_t> units;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = std::uint8_t(bytes[i]);
        const auto second = std::uint8_t(bytes[i + 1]);
        units.push_back(bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first));
    }
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool nextLow = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && nextLow) {
            codePoints.push_back(0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            codePoints.push_back(units[i] >= 0xD800 && units[i] <= 0xDFFF ? 0xFFFD : units[i]);
        }
    }
    if (bytes.size() % 2 != 0)
        codePoints.push_back(0xFFFD);
    QString text;
    for (const char32_t codePoint : codePoints) {
        if (codePoint >= 0x10000) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(char16_t(codePoint));
        }
    }
    return text;
}

// One 8-bit line as text: well-formed UTF-8 as it is, anything else byte
// for byte as Windows-1252.
QString decodedEightBitLine(const QByteArray &line)
{
    if (isWellFormedUtf8(line)) {
        static QStringDecoder utf8(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line);
        expect(text.toUtf8() == line, "the fuzzer's UTF-8 reading is not lossless");
        return text;
    }
    static QStringDecoder windows1252("windows-1252", QStringDecoder::Flag::Stateless);
    expect(windows1252.isValid(), "Qt has no windows-1252 decoder");
    const QString text = windows1252.decode(line);
    expect(text.size() == line.size(), "the fuzzer's Windows-1252 reading is not byte for byte");
    return text;
}

// The whole file as text, without its byte-order mark: UTF-16 after a UTF-16
// mark; otherwise each run of bytes between CR and LF bytes decoded on its
// own, since each line's encoding is its own.
QString decodedSimply(const QByteArray &file)
{
    const auto [markBytes, form] = markOf(file);
    const QByteArray bytes = file.sliced(markBytes);
    if (form != Form::EightBit)
        return decodedUtf16(bytes, form == Form::Utf16BigEndian);
    QString text;
    QByteArray line;
    for (const char byte : bytes) {
        if (byte == '\r' || byte == '\n') {
            text += decodedEightBitLine(line);
            text += QChar(char16_t(byte));
            line.clear();
        } else {
            line += byte;
        }
    }
    text += decodedEightBitLine(line);
    // Both readings map bytes 10 and 13 to LF and CR and nothing else to
    // them, so the line structure is that of the bytes.
    expect(text.count(u'\r') == bytes.count('\r') && text.count(u'\n') == bytes.count('\n'),
           "decoding changed the line ends");
    return text;
}

// One line of the file's own form, for padding.
QByteArray encodedLikeFile(const QByteArray &file, const QByteArray &ascii)
{
    const Form form = markOf(file).second;
    if (form == Form::EightBit)
        return ascii;
    QByteArray bytes;
    for (const char c : ascii)
        bytes.append(form == Form::Utf16BigEndian ? '\0' : c).append(form == Form::Utf16BigEndian ? c : '\0');
    return bytes;
}

void checkQuoteFile(const QByteArray &bytes, float middleR)
{
    const QString text = decodedSimply(bytes);

    const SplitText split = splitSimply(text);
    QString rejoined;
    for (std::size_t i = 0; i < split.lines.size(); ++i)
        rejoined += split.lines[i] + split.terminators[i];
    expect(rejoined == text, "the simple split does not cover the text");
    const auto lineCount = int(split.lines.size());

    std::optional<quoteshow::LineTable> table;
    try {
        table = quoteshow::loadLineTable(bytes);
    } catch (const Failure &failure) {
        expect(lineCount > kMaxLines, "loadLineTable raised a Failure",
               QStringLiteral("code %1 for %2 lines").arg(failure.errorCode).arg(lineCount));
        expectFailureCode(failure, ErrorCodes::Overflow, "loadLineTable of more than 32767 lines");
        return;
    }
    expect(lineCount <= kMaxLines, "loadLineTable accepted more than 32767 lines");
    expect(table->lineCount() == lineCount, "lineCount differs",
           QStringLiteral("got %1, expected %2").arg(table->lineCount()).arg(lineCount));

    std::vector<int> separators;
    for (int i = 0; i < lineCount; ++i) {
        if (startsWithThreeAsterisks(split.lines[std::size_t(i)]))
            separators.push_back(i);
    }
    const auto separatorCount = int(separators.size());
    expect(table->separatorCount() == separatorCount, "separatorCount differs");
    // Quote k ends at the k-th separator line.
    for (int quote = 1; quote <= separatorCount; ++quote) {
        expect(table->quoteSlots(quote).end == separators[std::size_t(quote - 1)],
               "a quote ends elsewhere than at its separator", QString::number(quote));
    }

    // Slots 0..lineCount-1 are the lines, slot lineCount is empty, nothing
    // else exists; an empty file has no slot at all.
    for (int i = 0; i < lineCount; ++i)
        expect(table->slot(std::int16_t(i)) == split.lines[std::size_t(i)], "slot differs from line", QString::number(i));
    std::vector<int> outside{-1, lineCount + 1};
    if (lineCount == 0)
        outside.push_back(0);
    else
        expect(table->slot(std::int16_t(lineCount)).isEmpty(), "the last slot is not empty");
    for (const int index : outside) {
        if (index > kMaxLines)
            continue;
        try {
            (void)table->slot(std::int16_t(index));
            violated("a slot outside the table was read", QString::number(index));
        } catch (const Failure &failure) {
            expectFailureCode(failure, ErrorCodes::SubscriptOutOfRange, "Slot outside the table");
        }
    }

    // Taken in small pieces, as a file is read through a small buffer, the
    // text gives the same table: line ends, UTF-16 units and separators
    // split between pieces change nothing.
    for (const qsizetype pieceBytes : {1, 2, 3, 7, 4096}) {
        const quoteshow::LineTable pieceTable = quoteshow::loadLineTable(bytes, pieceBytes);
        const QString detail = QStringLiteral("%1-byte pieces").arg(pieceBytes);
        expect(pieceTable.lineCount() == table->lineCount(), "lineCount differs in pieces", detail);
        expect(pieceTable.separatorCount() == separatorCount, "separatorCount differs in pieces", detail);
        for (int quote = 1; quote <= separatorCount + 1; ++quote) {
            const auto wholeRange = table->quoteSlots(quote);
            const auto pieceRange = pieceTable.quoteSlots(quote);
            expect(pieceRange.first == wholeRange.first && pieceRange.end == wholeRange.end,
                   "a quote's slots differ in pieces", detail);
        }
        for (int i = 0; i < lineCount; ++i)
            expect(pieceTable.slot(std::int16_t(i)) == split.lines[std::size_t(i)], "slot differs in pieces", detail);
    }

    std::vector<int> chosen;
    for (const float r : {0.0f, middleR, kLargestBelowOne}) {
        const int number = quoteshow::quoteNumberFor(r, separatorCount);
        checkQuoteNumber(r, separatorCount, number);
        if (std::find(chosen.begin(), chosen.end(), number) == chosen.end())
            chosen.push_back(number);
    }
    for (const int number : chosen)
        checkAssembly(*table, split, number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const std::uint64_t hash = fnv1a(data, size);
        const float middleR = quoteshow::uniformFromBits(hash >> 8);
        QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        // One input in 64 is pushed to the 16-bit line limit: lines in front
        // bring it to 32766, 32767 or 32768 lines, where loading and the walk
        // must fail with an overflow exactly at their bounds. Half the time
        // they are separators, for quote numbers in the tens of thousands.
        // Rarely, because such an input costs as much as a thousand short ones.
        if ((hash & 63u) == 0 && !bytes.isEmpty()) {
            const auto ownLines = qsizetype(splitSimply(decodedSimply(bytes)).lines.size());
            const qsizetype target = kMaxLines - 1 + qsizetype((hash >> 6) % 3);
            // After the byte-order mark, in the file's own form, with line
            // ends of every kind.
            static const char *const kLineEnds[] = {"\r", "\n", "\r\n"};
            const QByteArray lineEnd = kLineEnds[(hash >> 41) % 3];
            const QByteArray paddingLine = encodedLikeFile(bytes, (hash >> 40) & 1u ? "***" + lineEnd : lineEnd);
            if (ownLines < target)
                bytes.insert(markOf(bytes).first, paddingLine.repeated(target - ownLines));
        }
        checkQuoteFile(bytes, middleR);
    } catch (const Failure &failure) {
        violated("a Failure escaped", QStringLiteral("code %1").arg(failure.errorCode));
    } catch (...) {
        violated("an unexpected exception escaped");
    }
    return 0;
}
