#pragma once
// Paths holding control and invisible format characters, and each as shown:
// one visible character for each (tst_pathtext for the texts, tst_headerfit
// for the header's box).

#include <QChar>
#include <QString>
#include <QTest>

namespace quoteshow::testing {

inline void addVisiblePathRows()
{
    QTest::addColumn<QString>("path");
    // The path as shown: one visible character for each control character.
    QTest::addColumn<QString>("shown");

    QTest::newRow("line feed") << QString::fromUtf8("/tmp/Jo\nkes.TXT") << QString::fromUtf8("/tmp/Jo\u240Akes.TXT");
    QTest::newRow("line feed in a folder") << QString::fromUtf8("/tmp/a\nb/q.txt") << QString::fromUtf8("/tmp/a\u240Ab/q.txt");
    QTest::newRow("tab") << QString::fromUtf8("/tmp/Jo\tkes.TXT") << QString::fromUtf8("/tmp/Jo\u2409kes.TXT");
    QTest::newRow("carriage return") << QString::fromUtf8("/tmp/Jo\rkes.TXT") << QString::fromUtf8("/tmp/Jo\u240Dkes.TXT");
    QTest::newRow("escape and delete") << QString::fromUtf8("/tmp/\x1b[1m\x7f.txt")
                                       << QString::fromUtf8("/tmp/\u241B[1m\u2421.txt");
    QTest::newRow("line separator") << QString::fromUtf8("/tmp/Jo\u2028kes.TXT") << QString::fromUtf8("/tmp/Jo\uFFFDkes.TXT");
    QTest::newRow("paragraph separator") << QString::fromUtf8("/tmp/Jo\u2029kes.TXT")
                                         << QString::fromUtf8("/tmp/Jo\uFFFDkes.TXT");
    QTest::newRow("next line (C1)") << QString::fromUtf8("/tmp/Jo\u0085kes.TXT") << QString::fromUtf8("/tmp/Jo\uFFFDkes.TXT");
    // Invisible format characters would reorder or hide part of the name:
    // "abc" + RLO + "txt.exe" would read "abcexe.txt".
    const auto formatRow = [](const char *kind, char32_t format) {
        // Built by hand: fromUcs4() would take U+FEFF for a byte order mark.
        const QString character = QChar::requiresSurrogates(format)
                                      ? QString(QChar(QChar::highSurrogate(format))) + QChar(QChar::lowSurrogate(format))
                                      : QString(QChar(char16_t(format)));
        QTest::newRow(kind) << QStringLiteral("/tmp/abc") + character + QStringLiteral("txt.exe")
                            << QString::fromUtf8("/tmp/abc\uFFFDtxt.exe");
    };
    formatRow("right-to-left override", 0x202E);
    formatRow("left-to-right embedding", 0x202A);
    formatRow("pop directional formatting", 0x202C);
    formatRow("right-to-left isolate", 0x2067);
    formatRow("pop directional isolate", 0x2069);
    formatRow("left-to-right mark", 0x200E);
    formatRow("right-to-left mark", 0x200F);
    formatRow("Arabic letter mark", 0x061C);
    formatRow("zero-width space", 0x200B);
    formatRow("zero-width joiner", 0x200D);
    formatRow("zero-width non-joiner", 0x200C);
    formatRow("word joiner", 0x2060);
    formatRow("byte order mark", 0xFEFF);
    formatRow("soft hyphen", 0x00AD);
    formatRow("tag letter (outside the BMP)", 0xE0041);
    QTest::newRow("override in a folder")
        << QString::fromUtf8("/tmp/a\u202Eb/q.txt") << QString::fromUtf8("/tmp/a\uFFFDb/q.txt");
}

} // namespace quoteshow::testing
