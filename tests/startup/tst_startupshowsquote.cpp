// A good start-up on real files: the quote file is found by the default name
// or by the argument exactly as given, one of its quotes is shown under a
// header naming it, and OK ends the program with status 0.

#include "startup/Startup.h"
#include "tests/common/Isolates.h"
#include "tests/common/ProgramTitle.h"
#include "tests/common/QuoteWindows.h"
#include "tests/common/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quoteshow;
using namespace quoteshow::testing;

namespace {

// Three quotes (not a power of two, so the number always names one of them),
// with CRLF line ends and markup that must stay text.
constexpr char kQuoteFile[] = "Early to bed\r\nand early to rise.\r\n***\r\n"
                              "A <b>bold</b> & bright idea.\r\n*** two\r\n"
                              "Third one\r\n****\r\n";
// As the quote label shows them: one line per carriage return.
const QStringList kShownQuotes{
    QStringLiteral("Early to bed\nand early to rise."),
    QStringLiteral("A <b>bold</b> & bright idea."),
    QStringLiteral("Third one"),
};

constexpr int kSafetyTimeoutMs = 10000;
constexpr int kTimedOut = 99;

QuoteWindow *visibleForm()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<QuoteWindow *>(widget);
        if (form && form->objectName() == QLatin1String("Form1") && form->isVisible())
            return form;
    }
    return nullptr;
}

} // namespace

class StartupShowsQuoteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainShowsAQuote_data();
    void mainShowsAQuote();
    void largestFileIsShown();
    void runEndsWithZero_data();
    void runEndsWithZero();

private:
    QString originalDirectory_;
};

void StartupShowsQuoteTest::init()
{
    originalDirectory_ = QDir::currentPath();
}

void StartupShowsQuoteTest::cleanup()
{
    QDir::setCurrent(originalDirectory_);
}

void StartupShowsQuoteTest::mainShowsAQuote_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("argumentText");
    QTest::addColumn<QString>("shownPath");

    auto row = [](const char *name, const QByteArray &fileName, const QByteArray &argumentText,
                  const QString &shownPath) { QTest::newRow(name) << fileName << argumentText << shownPath; };
    row("default name in the current directory", "Jokes.TXT", "", "Jokes.TXT");
    row("argument with a blank", "my quotes.txt", "my quotes.txt", "my quotes.txt");
    // A Qt option's name is only a file name to this program.
    row("argument named -style", "-style", "-style", "-style");
    row("argument with several blanks", "a  b .txt", "a  b .txt", "a  b .txt");
    row("argument with markup in the name", "<i>q &amp;.txt", "<i>q &amp;.txt", "<i>q &amp;.txt");
    // Names that are not UTF-8 open by their bytes and show U+FFFD for each
    // byte that is not part of a UTF-8 sequence.
    row("argument named in Latin-1", "Spr\xFC" "che.txt", "Spr\xFC" "che.txt", QStringLiteral("Spr\uFFFDche.txt"));
    row("argument with bytes 0xE9 0xFF", "q\xE9\xFF.txt", "q\xE9\xFF.txt", QStringLiteral("q\uFFFD\uFFFD.txt"));
}

void StartupShowsQuoteTest::mainShowsAQuote()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, argumentText);
    QFETCH(QString, shownPath);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(writeFile(QuotePath(fileName), kQuoteFile));
    const auto removeWhenDone = qScopeGuard([&] { removeFile(QuotePath(fileName)); });
    // Different files under the default name and under the name as shown
    // must not be read.
    for (const QString &other : {QStringLiteral("Jokes.TXT"), shownPath}) {
        if (other.toUtf8() != fileName)
            QVERIFY(writeFile(other, "Wrong file\r\n***\r\n"));
    }

    const std::unique_ptr<QuoteWindow> form = showQuoteWindow(argumentText);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(visibleForm(), form.get());

    const qsizetype shown = kShownQuotes.indexOf(bandIn(*form)->text());
    QVERIFY2(shown >= 0, qPrintable(QStringLiteral("not a quote of the file: ") + bandIn(*form)->text()));
    // The header numbers the very quote that is shown.
    QCOMPARE(quoteshow::testing::withoutIsolates(headerIn(*form)->text()),
             QStringLiteral("File: ") + shownPath + QStringLiteral("  Quote # ") + QString::number(shown + 1));
    QCOMPARE(form->windowTitle(), quoteshow::testing::programTitle());

    bool clicked = false;
    QTimer::singleShot(0, form.get(), [&] {
        QTest::mouseClick(okButtonIn(*form), Qt::LeftButton);
        clicked = true;
    });
    QTimer::singleShot(kSafetyTimeoutMs, form.get(), [] { QCoreApplication::exit(kTimedOut); });
    const int status = QApplication::exec();
    QVERIFY2(status != kTimedOut, "OK did not end the event loop");
    QVERIFY2(clicked, "the event loop ended before OK was clicked");
    QCOMPARE(status, 0);
}

void StartupShowsQuoteTest::largestFileIsShown()
{
    // 32,766 lines is the most a shown file can have: one-line quotes, each
    // closed by its separator line (16,383 quotes).
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("lines.txt")), QByteArray("x\r\n***\r\n").repeated(16383)));
    QVERIFY(QDir::setCurrent(dir.path()));

    const std::unique_ptr<QuoteWindow> form = showQuoteWindow("lines.txt");
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(bandIn(*form)->text(), QStringLiteral("x"));
    const QString prefix = QStringLiteral("File: lines.txt  Quote # ");
    const QString header = quoteshow::testing::withoutIsolates(headerIn(*form)->text());
    QVERIFY2(header.startsWith(prefix), qPrintable(header));
    bool isNumber = false;
    const int number = header.mid(prefix.size()).toInt(&isNumber);
    QVERIFY(isNumber && number >= 1 && number <= 16383);
}

void StartupShowsQuoteTest::runEndsWithZero_data()
{
    QTest::addColumn<bool>("closeWindow");

    QTest::newRow("OK clicked") << false;
    // Closed from its title bar: no window is left, so the program ends.
    QTest::newRow("window closed") << true;
}

void StartupShowsQuoteTest::runEndsWithZero()
{
    QFETCH(bool, closeWindow);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Jokes.TXT")), kQuoteFile));
    QVERIFY(QDir::setCurrent(dir.path()));

    QString headerWhenShown;
    bool ended = false;
    bool timedOut = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QuoteWindow *form = visibleForm();
        if (!form || ended)
            return;
        headerWhenShown = headerIn(*form)->text();
        ended = true;
        if (closeWindow)
            form->close();
        else
            QTest::mouseClick(okButtonIn(*form), Qt::LeftButton);
    });
    poll.start(10);
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(kTimedOut);
    });
    safety.start(kSafetyTimeoutMs);

    const int status = runProgram(QByteArray());

    QVERIFY2(!timedOut, "the window was not shown, or the program did not end with it");
    QVERIFY(ended);
    QVERIFY2(quoteshow::testing::withoutIsolates(headerWhenShown).startsWith(QStringLiteral("File: Jokes.TXT  Quote # ")),
             qPrintable(headerWhenShown));
    QCOMPARE(status, 0);
    // The window goes with the end of the run.
    QCOMPARE(visibleForm(), nullptr);
}

QTEST_MAIN(StartupShowsQuoteTest)
#include "tst_startupshowsquote.moc"
