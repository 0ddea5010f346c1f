// The faces the window's fonts resolve to: a substitute the program names
// stands in only for a family that is not installed.

#include "window/FontChoice.h"
#include "window/StoredLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace quoteshow;

class FontChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void substitution_data();
    void substitution();
    void describedFonts();
};

void FontChoiceTest::substitution_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("substitute");
    QTest::addColumn<QString>("resolved");

    // Families as Qt reports them installed here, whatever they are; names
    // qualified by their foundry left out.
    QStringList installed = QFontDatabase::families();
    installed.removeIf([](const QString &name) { return name.contains(u'['); });
    QVERIFY(installed.size() >= 2);
    const QString missing = QStringLiteral("QuoteShow Missing Face");
    QVERIFY(!QFontDatabase::hasFamily(missing));

    QTest::newRow("missing family") << missing << installed.at(0) << installed.at(0);
    QTest::newRow("installed family") << installed.at(1) << installed.at(0) << installed.at(1);
}

void FontChoiceTest::substitution()
{
    QFETCH(QString, family);
    QFETCH(QString, substitute);
    QFETCH(QString, resolved);

    substituteMissingFamily(family, substitute);

    // Qt keeps substitutes' names in lower case.
    QCOMPARE(QFont::substitutes(family).contains(substitute, Qt::CaseInsensitive), family != resolved);
    QCOMPARE(QFontInfo(QFont(family)).family(), resolved);
}

void FontChoiceTest::describedFonts()
{
    const QFont quote = fontFor(StoredLayout::kQuoteFont);
    QCOMPARE(quote.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(quote.pointSizeF(), 12.0);
    QCOMPARE(quote.weight(), QFont::Normal);
    // Windows has the face: no substitute is named there even without it.
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) || !usesFaceSubstitutes())
        QVERIFY(QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty());
    else
        QCOMPARE(QFontInfo(quote).family(), QStringLiteral("DejaVu Sans"));

    // fontconfig's alias for it must keep working: no substitute overrides it.
    const QFont window = fontFor(StoredLayout::kWindowFont);
    QCOMPARE(window.family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(window.pointSizeF(), 15.75);
    QVERIFY(QFont::substitutes(QStringLiteral("Comic Sans MS")).isEmpty());

    const QFont okButton = fontFor(StoredLayout::kOkButtonFont);
    QCOMPARE(okButton.family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(okButton.pointSizeF(), 24.0);
    QCOMPARE(okButton.weight(), QFont::Normal);
    QVERIFY(!okButton.italic() && !okButton.underline() && !okButton.strikeOut());
}

QTEST_MAIN(FontChoiceTest)
#include "tst_FontChoice.moc"
