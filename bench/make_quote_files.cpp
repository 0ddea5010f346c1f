// Writes the generated quote files into a directory, for the start-up and
// memory measurements of the whole program.

#include "bench/QuoteFileGenerator.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    using namespace quoteshow::bench;
    if (!WriteFile(dir.filePath(QStringLiteral("Largest.TXT")), LargestShownFile())
        || !WriteFile(dir.filePath(QStringLiteral("OneLongLine.TXT")), OneLongLineFile())
        || !WriteFile(dir.filePath(QStringLiteral("LongWord.TXT")), LongWordFile())
        || !WriteFile(dir.filePath(QStringLiteral("LongLineOfWords.TXT")), LongLineOfWordsFile())
        || !WriteFile(dir.filePath(QStringLiteral("CombiningMarks.TXT")), CombiningMarksFile())
        || !WriteFile(dir.filePath(QStringLiteral("NulBytes.TXT")), NulBytesFile())
        || !WriteFile(dir.filePath(QStringLiteral("ZeroWidthSpaces.TXT")), ZeroWidthSpacesFile())
        || !WriteFile(dir.filePath(QStringLiteral("ZeroWidthJoiners.TXT")), ZeroWidthJoinersFile())
        || !WriteFile(dir.filePath(QStringLiteral("LetterWithMarks.TXT")), LetterWithMarksFile())
        || !WriteFile(dir.filePath(QStringLiteral("LetterWithFewerMarks.TXT")), LetterWithFewerMarksFile())
        || !WriteFile(dir.filePath(QStringLiteral("SparseLetters.TXT")), SparseLettersFile())
        || !WriteFile(dir.filePath(QStringLiteral("Blanks.TXT")), BlanksFile())
        || !WriteFile(dir.filePath(QStringLiteral("LongZeroWidthLines.TXT")), LongZeroWidthLinesFile())
        || !WriteFile(dir.filePath(QStringLiteral("MostMarkedLetters.TXT")), MostMarkedLettersFile())
        || !WriteFile(dir.filePath(QStringLiteral("TallOrdinaryQuote.TXT")), TallOrdinaryQuoteFile())) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
