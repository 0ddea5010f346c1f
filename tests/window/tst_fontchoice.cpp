// The faces the window's fonts are asked for: a substitute the program names
// stands in only for a family that is not installed.

#include "text/SystemConventions.h"
#include "window/FontChoice.h"
#include "window/StoredLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace quoteshow;

// Each data-driven slot pairs with its _data function, which QTest runs first to build the rows
// that the slot then fetches by column name.
class FontChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void faceChoice_data();
    void faceChoice();
    void outlineFace_data();
    void outlineFace();
    void describedFonts();
};

void FontChoiceTest::faceChoice_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("face");

    const QString family = QStringLiteral("Comic Sans MS");
    const QString substitute = QStringLiteral("Comic Neue");
    // The order of the installed list does not matter: the family is listed after the substitute
    // and still wins.
    QTest::newRow("family installed wins") << QStringList{substitute, family} << family;
    // The installed name is matched without regard to case, but the face returned keeps the
    // spelling passed in, not the installed spelling.
    QTest::newRow("family installed, other case") << QStringList{substitute, QStringLiteral("comic sans ms")} << family;
    QTest::newRow("substitute stands in") << QStringList{QStringLiteral("DejaVu Sans"), substitute} << substitute;
    // The substitute counts only when its whole name is installed. A longer installed name that
    // begins with it falls back to the family.
    QTest::newRow("substitute named by a prefix only") << QStringList{QStringLiteral("Comic Neue Angular")} << family;
    // With neither face installed, or with an empty list, the family name itself is returned
    // unchanged.
    QTest::newRow("neither installed: left to fontconfig") << QStringList{QStringLiteral("DejaVu Sans")} << family;
    QTest::newRow("no faces at all") << QStringList{} << family;
}

void FontChoiceTest::faceChoice()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, face);

    // The family and the substitute are fixed here, so each row varies only the installed list.
    QCOMPARE(faceFor(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), installed), face);
}

void FontChoiceTest::outlineFace_data()
{
    QTest::addColumn<QString>("family");
    // Tells whether the family's own face scales as an outline, which the installed list alone
    // cannot show.
    QTest::addColumn<bool>("familyIsOutline");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("face");

    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    const QString twin = QStringLiteral("Microsoft Sans Serif");
    const QStringList windows{QStringLiteral("Comic Sans MS"), msSansSerif, twin, QStringLiteral("Tahoma")};
    QTest::newRow("raster face: its twin") << msSansSerif << false << windows << twin;
    QTest::newRow("raster face named in another case") << QStringLiteral("ms sans serif") << false << windows << twin;
    // The twin comes back in its own spelling even when only a lower-case entry for it is
    // installed.
    QTest::newRow("twin installed in another case")
        << msSansSerif << false << QStringList{msSansSerif, QStringLiteral("microsoft sans serif")}
        << QStringLiteral("Microsoft Sans Serif");
    // As Windows lists no raster size for a screen of 144 dpi or more.
    QTest::newRow("face not installed: its twin") << msSansSerif << false << QStringList{twin} << twin;
    // A raster face whose twin is not installed is kept as named.
    QTest::newRow("raster face, no twin installed") << msSansSerif << false << QStringList{msSansSerif} << msSansSerif;
    // An outline face is never swapped, even when the twin is installed.
    QTest::newRow("outline face of that name kept") << msSansSerif << true << windows << msSansSerif;
    QTest::newRow("raster face with no twin") << QStringLiteral("Small Fonts") << false << windows
                                              << QStringLiteral("Small Fonts");
    QTest::newRow("outline face with no twin") << QStringLiteral("Comic Sans MS") << true << windows
                                               << QStringLiteral("Comic Sans MS");
}

void FontChoiceTest::outlineFace()
{
    QFETCH(QString, family);
    QFETCH(bool, familyIsOutline);
    QFETCH(QStringList, installed);
    QFETCH(QString, face);

    QCOMPARE(outlineFaceFor(family, familyIsOutline, installed), face);
}

// The faces the program's package depends on, DejaVu Sans and Comic Neue,
// are installed wherever these tests run on Linux.
void FontChoiceTest::describedFonts()
{
    // Binds each stored description by reference, so every row checks the layout's own constants
    // against the family, substitute and size expected.
    struct Described {
        const StoredLayout::FontDescription &description;
        QString family;
        QString substitute;
        double pointSize;
    };
    const Described described[] = {
        {StoredLayout::kQuoteFont, QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), 12.0},
        {StoredLayout::kWindowFont, QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), 15.75},
        {StoredLayout::kOkButtonFont, QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), 24.0},
    };
    for (const Described &each : described) {
        const QFont font = fontFor(each.description);
        const bool installed = QFontDatabase::families().contains(each.family, Qt::CaseInsensitive);
        // The substitute is expected only where the platform uses substitutes and the family is
        // missing. Otherwise the family name is asked for as it stands.
        QString face = installed || !usesFaceSubstitutes() ? each.family : each.substitute;
        // Where raster faces do not serve, "MS Sans Serif" that is no
        // outline face is asked for as its outline twin.
        const QString twin = QStringLiteral("Microsoft Sans Serif");
        // The twin replaces the expected face only when four things hold: outline faces are
        // preferred, the family is that raster name, no installed smooth face of that name exists,
        // and the twin is installed.
        if (prefersOutlineFaces() && each.family == QStringLiteral("MS Sans Serif")
            && !(installed && QFontDatabase::isSmoothlyScalable(each.family))
            && QFontDatabase::families().contains(twin, Qt::CaseInsensitive))
            face = twin;
        QCOMPARE(font.family(), face);
        // The resolved face is checked only when a named face is sure to exist. With substitutes
        // off and the family missing, the font system may resolve to any face.
        if (installed || usesFaceSubstitutes())
            QCOMPARE(QFontInfo(font).family(), face);
        // The exact point sizes come from the stored descriptions, so a size rounded to whole
        // points would fail here.
        QCOMPARE(font.pointSizeF(), each.pointSize);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // No program-wide substitution: fontconfig's own aliases stay as
        // the user has them for every other program's use of the name.
        QVERIFY(QFont::substitutes(each.family).isEmpty());
    }
}

// QTEST_MAIN supplies main and runs every private slot, each with its rows.
QTEST_MAIN(FontChoiceTest)
#include "tst_fontchoice.moc"
