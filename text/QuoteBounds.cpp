#include "text/QuoteBounds.h"

#include "text/CodePoints.h"
#include "text/DirectionFormats.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quoteshow {

namespace {

// Lines of the quote as the band shows them: as many as a quote file may
// hold, also where line or paragraph separators inside a file's line start
// lines of their own. Each line is laid out apart, and a quote of half a
// million of them would take seconds and hundreds of megabytes.
constexpr qsizetype kMostQuoteLines = 32766;
// One character as drawn (a grapheme cluster: a letter and its marks, an
// emoji sequence): a letter with the 30 marks that Unicode's stream-safe text
// allows, and more than the longest emoji sequence (some 20).
constexpr qsizetype kMostClusterChars = 32;
// Places inside words where the direction or the script changes: Qt shapes
// each run as an item of its own and, for every line it ends inside a word,
// measures again the word's items up to where it could break, so "aא"
// repeated on one line takes seconds where the same changes at blanks or
// between Japanese words cost little. Ordinary text changes inside a word
// rarely (a Hebrew prefix on a number or a Latin name): a window full of
// text, some 170,000 characters, with such a change every dozen characters
// stays below the bound; text changing at every letter is laid out in about
// half a second at it.
constexpr qsizetype kMostChangesInWords = qsizetype(1) << 14;

enum class Run { None, LeftToRight, RightToLeft, Number };

// The run and the script the text so far ends in: they go on into the next
// line of the quote, as across the line end between them.
struct RunsSoFar {
    Run lastRun = Run::None;
    QChar::Script lastScript = QChar::Script_Unknown;
};

// How often the direction or the script changes in `text` where a line
// cannot break (a line of the quote starts where one may). A run of one
// direction ends at the next strong character or number of another
// direction and at each explicit embedding, override or isolate; digits
// after a left-to-right letter run with it, after a right-to-left one they
// are a run of their own.
qsizetype changesInWords(QStringView text, RunsSoFar &runs)
{
    // Where lines may break is found only once something changes: most
    // quotes are in one script and direction.
    std::optional<QTextBoundaryFinder> breaks;
    qsizetype nextBreak = 0;
    const auto canBreakAt = [&](qsizetype position) {
        if (!breaks)
            breaks.emplace(QTextBoundaryFinder::Line, text);
        while (nextBreak >= 0 && nextBreak < position)
            nextBreak = breaks->toNextBoundary();
        return nextBreak == position;
    };
    qsizetype changes = 0;
    Run &lastRun = runs.lastRun;
    QChar::Script &lastScript = runs.lastScript;
    for (const CodePoint c : CodePoints(text)) {
        const QChar::Direction direction = QChar::direction(c.value);
        bool changed = isExplicitDirectionFormat(direction);
        Run run = Run::None;
        switch (direction) {
        case QChar::DirL:
            run = Run::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            run = Run::RightToLeft;
            break;
        case QChar::DirEN:
            run = lastRun == Run::LeftToRight ? Run::LeftToRight : Run::Number;
            break;
        case QChar::DirAN:
            run = Run::Number;
            break;
        default:
            break;
        }
        if (run != Run::None) {
            changed = changed || (lastRun != Run::None && run != lastRun);
            lastRun = run;
        }
        const QChar::Script script = QChar::script(c.value);
        if (script > QChar::Script_Common) {
            changed = changed || (lastScript != QChar::Script_Unknown && script != lastScript);
            lastScript = script;
        }
        if (changed && !canBreakAt(c.position))
            ++changes;
    }
    return changes;
}

} // namespace

bool withinQuoteBounds(const QStringList &lines)
{
    // Each line end counts one character.
    qsizetype characters = lines.size();
    for (const QString &line : lines)
        characters += line.size();
    if (characters > kMostQuoteChars || shownLines(lines) > kMostQuoteLines)
        return false;
    RunsSoFar runs;
    qsizetype changes = 0;
    for (const QString &line : lines) {
        changes += changesInWords(line, runs);
        if (changes > kMostChangesInWords)
            return false;
    }
    return true;
}

qsizetype shownLines(const QStringList &lines)
{
    qsizetype shown = lines.size();
    for (const QString &line : lines) {
        for (const QChar c : line) {
            const char16_t unit = c.unicode();
            if (unit == u'\r' || unit == u'\n' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator)
                ++shown;
        }
    }
    return shown;
}

std::optional<qsizetype> pieceLength(QStringView rest)
{
    if (rest.isEmpty())
        return 0;
    // Enough beyond the piece to see where the cluster across its end ends.
    const QStringView seen = rest.first(std::min(rest.size(), kPieceChars + kMostClusterChars + 1));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, seen);
    qsizetype length = 0;
    for (qsizetype next = clusters.toNextBoundary(); next > 0; next = clusters.toNextBoundary()) {
        if (next - length > kMostClusterChars)
            return std::nullopt;
        if (next > kPieceChars)
            break;
        length = next;
    }
    return length;
}

} // namespace quoteshow
