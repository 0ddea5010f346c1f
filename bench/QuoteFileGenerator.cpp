/*
 * Builds the byte contents of the benchmark quote files in memory: each public function returns
 * one whole file, and writeFile puts such bytes on disk. Word-based files draw from WordSource, a
 * fixed pseudo-random word stream; every generator and every lineOfWords call starts its own
 * stream at the same state, so each call returns identical bytes. The remaining files repeat one
 * byte or one short UTF-8 unit, sized to stay under the reader's 64 MiB.
 */
#include "bench/QuoteFileGenerator.h"

#include <QFile>

#include <array>
#include <cstdint>

namespace quoteshow::bench {
namespace {

constexpr std::array<const char *, 16> kWords{
    "the", "early", "bird", "catches", "worm", "but", "second", "mouse",
    "gets", "cheese", "a", "watched", "pot", "never", "boils", "fortune",
};

// A fixed sequence, so that every run reads the same file.
class WordSource {
public:
    const char *next()
    {
        // Each call makes one 64-bit linear congruential step, wrapping on overflow; the top four
        // bits then index all 16 words.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return kWords[(state_ >> 60) & 15u];
    }

private:
    std::uint64_t state_ = 1;
};

// One line of words, no line end, cut at exactly `bytes`.
QByteArray lineOfWords(qsizetype bytes)
{
    QByteArray file;
    // The loop can pass `bytes` by at most one word and a blank (8 bytes), so 16 spare bytes avoid
    // a regrowth before the truncate.
    file.reserve(bytes + 16);
    WordSource words;
    while (file.size() < bytes) {
        file += words.next();
        file += ' ';
    }
    // Cuts mid-word when needed: for bytes = 5, "the " is still short, "early " brings it to 10,
    // and the result is "the e".
    file.truncate(bytes);
    return file;
}

} // namespace

QByteArray largestShownFile()
{
    constexpr int kQuoteLines = 4; // text lines before each "***"
    constexpr qsizetype kLineChars = 80;
    WordSource words;
    QByteArray file;
    file.reserve(qsizetype(kLargestShownLineCount) * (kLineChars + 12));
    for (int line = 0; line < kLargestShownLineCount; ++line) {
        if (line % (kQuoteLines + 1) == kQuoteLines) {
            file += "***\r\n";
            continue;
        }
        const qsizetype lineStart = file.size();
        // Words are joined by single blanks and the line ends after the word that reaches 80
        // characters, so lines run from 80 to 86 characters and are never cut.
        while (file.size() - lineStart < kLineChars) {
            if (file.size() > lineStart)
                file += ' ';
            file += words.next();
        }
        file += "\r\n";
    }
    return file;
}

QByteArray wideLinesFile()
{
    constexpr int kLines = 29360;
    constexpr int kQuoteLines = 4;
    constexpr qsizetype kLineChars = 2000;
    QByteArray file;
    file.reserve(kLines * (kLineChars + 2));
    for (int line = 0; line < kLines; ++line) {
        // Every line starts from a fresh stream, so all lines hold the same words until their
        // number is written over the first eight bytes.
        QByteArray text = lineOfWords(kLineChars);
        // Distinct lines, so that no two quotes look alike.
        text.replace(0, 8, QByteArray::number(line).rightJustified(8, '0'));
        if (line % (kQuoteLines + 1) == kQuoteLines)
            text.replace(0, 3, "***");
        file += text;
        file += "\r\n";
    }
    return file;
}

QByteArray oneLongLineFile()
{
    return lineOfWords(kLongLineBytes);
}

QByteArray longWordFile()
{
    return QByteArray(qsizetype(20) * 1024 * 1024, 'w');
}

QByteArray longLineOfWordsFile()
{
    // The double is truncated: 63.9 × 1,048,576 = 67,004,006.4, giving 67,004,006 bytes.
    return lineOfWords(qsizetype(63.9 * 1024 * 1024));
}

QByteArray combiningMarksFile()
{
    constexpr int kMarks = 100000;
    QByteArray file("e");
    file.reserve(1 + 2 * kMarks);
    for (int mark = 0; mark < kMarks; ++mark)
        file += "\xcc\x81"; // U+0301 COMBINING ACUTE ACCENT
    return file;
}

QByteArray nulBytesFile()
{
    return QByteArray(qsizetype(1024) * 1024, '\0');
}

namespace {

constexpr char kZeroWidthSpace[] = "\xe2\x80\x8b";  // U+200B in UTF-8
constexpr char kZeroWidthJoiner[] = "\xe2\x80\x8d"; // U+200D
constexpr char kCombiningAcute[] = "\xcc\x81";       // U+0301

QByteArray letterWithMarks(qsizetype marks)
{
    return QByteArray("a") + QByteArray(kCombiningAcute).repeated(marks);
}

} // namespace

QByteArray zeroWidthSpacesFile()
{
    // Three bytes each, 65.4 million bytes in all, under 67,108,864.
    return QByteArray(kZeroWidthSpace).repeated(21800000);
}

QByteArray zeroWidthJoinersFile()
{
    return QByteArray(kZeroWidthJoiner).repeated(21800000);
}

QByteArray letterWithMarksFile()
{
    // One byte plus two per mark: 67,000,001 bytes.
    return letterWithMarks(33500000);
}

QByteArray letterWithFewerMarksFile()
{
    return letterWithMarks(4200000);
}

QByteArray sparseLettersFile()
{
    const QByteArray unit = QByteArray("x") + QByteArray(kZeroWidthSpace).repeated(159);
    // The unit is 1 + 3 × 159 = 478 bytes; 60,817,408 / 478 rounds down to 127,233 units,
    // 60,817,374 bytes.
    return unit.repeated(qsizetype(58) * 1024 * 1024 / unit.size());
}

QByteArray blanksFile()
{
    return QByteArray(qsizetype(64) * 1024 * 1024, ' ');
}

namespace {

constexpr qsizetype kMostQuoteChars = qsizetype(1) << 19;

// `unit` (of `unitChars` UTF-16 units) repeated to just under the quote's bound.
QByteArray repeatedWithinQuoteBound(const QByteArray &unit, qsizetype unitChars)
{
    // `unitChars` must equal the unit's UTF-16 length. For 106, 524,287 / 106 gives 4,946 units
    // (524,276 UTF-16 units); for 32, 16,383 units (524,256).
    return unit.repeated((kMostQuoteChars - 1) / unitChars);
}

} // namespace

QByteArray longZeroWidthLinesFile()
{
    return repeatedWithinQuoteBound(QByteArray("x") + QByteArray(kZeroWidthSpace).repeated(105), 106);
}

QByteArray mostMarkedLettersFile()
{
    return repeatedWithinQuoteBound(letterWithMarks(31), 32);
}

QByteArray tallOrdinaryQuoteFile()
{
    constexpr int kLines = 6472;
    constexpr qsizetype kLineChars = 80;
    WordSource words;
    QByteArray file;
    for (int line = 0; line < kLines; ++line) {
        // CRLF goes between lines, never after the last, and each line is cut to exactly 80
        // characters.
        if (line > 0)
            file += "\r\n";
        const qsizetype lineStart = file.size();
        while (file.size() - lineStart < kLineChars) {
            file += words.next();
            file += ' ';
        }
        file.truncate(lineStart + kLineChars);
    }
    return file;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Short-circuits: nothing is written if open fails, and a short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
           && file.flush();
}

QByteArray tallJapaneseQuoteFile()
{
    constexpr int kLines = 6700;
    constexpr int kLineChars = 77;
    // The 82 hiragana and some common kanji, in a fixed order.
    QString characters;
    for (char16_t c = u'\u3042'; c <= u'\u3093'; ++c)
        characters += QChar(c);
    characters += QStringLiteral(u"日本語文字時間人間世界言葉今日明日天気電車会社学校先生");
    // Its own stream, with the same step as WordSource but taking bits 33 and up modulo the
    // character count.
    std::uint64_t state = 1;
    QString text;
    for (int line = 0; line < kLines; ++line) {
        if (line > 0)
            text += QStringLiteral("\r\n");
        for (int i = 0; i < kLineChars; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            text += characters.at(qsizetype((state >> 33) % std::uint64_t(characters.size())));
        }
    }
    // Every chosen character encodes as three UTF-8 bytes.
    return text.toUtf8();
}

} // namespace quoteshow::bench
