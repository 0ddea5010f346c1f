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
    // Each file is made only when its turn comes: some take hundreds of MiB.
    const struct {
        const char *name;
        QByteArray (*bytes)();
    } files[] = {
        {"Largest.TXT", largestShownFile},
        {"WideLines.TXT", wideLinesFile},
        {"OneLongLine.TXT", oneLongLineFile},
        {"LongWord.TXT", longWordFile},
        {"LongLineOfWords.TXT", longLineOfWordsFile},
        {"CombiningMarks.TXT", combiningMarksFile},
        {"NulBytes.TXT", nulBytesFile},
        {"ZeroWidthSpaces.TXT", zeroWidthSpacesFile},
        {"ZeroWidthJoiners.TXT", zeroWidthJoinersFile},
        {"LetterWithMarks.TXT", letterWithMarksFile},
        {"LetterWithFewerMarks.TXT", letterWithFewerMarksFile},
        {"SparseLetters.TXT", sparseLettersFile},
        {"Blanks.TXT", blanksFile},
        {"LongZeroWidthLines.TXT", longZeroWidthLinesFile},
        {"MostMarkedLetters.TXT", mostMarkedLettersFile},
        {"TallOrdinaryQuote.TXT", tallOrdinaryQuoteFile},
        {"TallJapaneseQuote.TXT", tallJapaneseQuoteFile},
    };
    for (const auto &file : files) {
        if (!writeFile(dir.filePath(QString::fromLatin1(file.name)), file.bytes())) {
            std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
            return 1;
        }
    }
    return 0;
}
