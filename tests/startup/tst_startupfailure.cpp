// A failed start-up through the real start-up and the real message box: one
// box with the exact message, caption "QuoteShow", no icon and one OK button;
// after OK the run returns status 1 and no window is left.

#include "quotes/Failure.h"
#include "quotes/ReadingMemory.h"
#include "startup/FailureBox.h"
#include "startup/Startup.h"
#include "tests/common/Isolates.h"
#include "tests/common/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <new>
#include <optional>

using namespace quoteshow;
using quoteshow::testing::writeFile;

namespace {

enum class Setup {
    Nothing,
    QuoteFile,      // a good file named "my quotes.txt"
    EmptyFile,      // "empty.txt"
    Lines32767,     // "lines.txt"
    Lines32768,     // "lines.txt"
    LongQuote,      // "long.txt": one quote of more characters than the band lays out
    // A good "my quotes.txt", memory refused in reading the file or in
    // decoding the quote's lines, both before the window exists.
    MemoryRefusedReading,
    MemoryRefusedDecoding,
};

constexpr int kSafetyTimeoutMs = 20000;

QByteArray lines(int count)
{
    return QByteArray("x\r\n").repeated(count);
}

bool prepare(Setup setup, const QTemporaryDir &dir)
{
    switch (setup) {
    case Setup::Nothing:
        return true;
    case Setup::QuoteFile:
    case Setup::MemoryRefusedReading:
    case Setup::MemoryRefusedDecoding:
        return writeFile(dir.filePath(QStringLiteral("my quotes.txt")), "A quote\r\n***\r\n");
    case Setup::EmptyFile:
        return writeFile(dir.filePath(QStringLiteral("empty.txt")), QByteArray());
    case Setup::Lines32767:
        return writeFile(dir.filePath(QStringLiteral("lines.txt")), lines(32767));
    case Setup::Lines32768:
        return writeFile(dir.filePath(QStringLiteral("lines.txt")), lines(32768));
    case Setup::LongQuote:
        // Readable, but one quote of 524,289 characters and its line end
        // (no separator, so it is always quote 1).
        return writeFile(dir.filePath(QStringLiteral("long.txt")), QByteArray(524289, 'x') + "\r\n");
    }
    return false;
}

// The request for memory that the run refuses, if any.
std::optional<ReadingMemory> refusedMemory;

std::optional<ReadingMemory> memoryRefusedBy(Setup setup)
{
    if (setup == Setup::MemoryRefusedReading)
        return ReadingMemory::FileBytes;
    if (setup == Setup::MemoryRefusedDecoding)
        return ReadingMemory::LineText;
    return std::nullopt;
}

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QMessageBox::StandardButtons standardButtons;
    Qt::TextFormat textFormat = Qt::AutoText;
    QStringList otherVisibleWindows;
};

} // namespace

// Linked in place of the program's own, which refuses nothing.
void quoteshow::announceReadingMemory(ReadingMemory request)
{
    if (refusedMemory == request)
        throw std::bad_alloc();
}

Q_DECLARE_METATYPE(Setup)

class StartupFailureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failureShowsOneBox_data();
    void failureShowsOneBox();
    void longNameInBox_data();
    void longNameInBox();
    void longPathFitsTheScreen_data();
    void longPathFitsTheScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString originalDirectory_;
    bool formShown_ = false;
};

void StartupFailureTest::init()
{
    originalDirectory_ = QDir::currentPath();
    formShown_ = false;
    qApp->installEventFilter(this);
}

void StartupFailureTest::cleanup()
{
    qApp->removeEventFilter(this);
    QDir::setCurrent(originalDirectory_);
}

bool StartupFailureTest::eventFilter(QObject *watched, QEvent *event)
{
    // Catches the window showing even for a moment before the failure.
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Form1"))
        formShown_ = true;
    return false;
}

void StartupFailureTest::failureShowsOneBox_data()
{
    QTest::addColumn<Setup>("setup");
    // "{dir}" stands for the temporary directory, also the current one.
    QTest::addColumn<QByteArray>("argumentText");
    QTest::addColumn<QString>("expectedMessage");

    QTest::newRow("default file missing")
        << Setup::Nothing << QByteArray() << "Error 53: The file Jokes.TXT does not exist.";
    QTest::newRow("argument names a missing file")
        << Setup::Nothing << QByteArray("{dir}/missing.txt") << "Error 53: The file {dir}/missing.txt does not exist.";
    QTest::newRow("relative argument names a missing file")
        << Setup::Nothing << QByteArray("missing quotes.txt") << "Error 53: The file missing quotes.txt does not exist.";
    // The quotation marks are part of the name, so "my quotes.txt" beside it
    // is not the file asked for.
    QTest::newRow("argument in quotation marks")
        << Setup::QuoteFile << QByteArray("\"my quotes.txt\"") << "Error 53: The file \"my quotes.txt\" does not exist.";
    QTest::newRow("path with markup, missing")
        << Setup::Nothing << QByteArray("{dir}/<b>big & bold.txt") << "Error 53: The file {dir}/<b>big & bold.txt does not exist.";
    // Named in Latin-1: the message shows U+FFFD where the byte is.
    QTest::newRow("argument names a missing file in Latin-1")
        << Setup::Nothing << QByteArray("{dir}/Spr\xFC" "che.txt")
        << "Error 53: The file {dir}/Spr\uFFFDche.txt does not exist.";
    QTest::newRow("missing directory")
        << Setup::Nothing << QByteArray("{dir}/no such folder/q.txt") << "Error 76 Path not found occurred.";
    QTest::newRow("a directory") << Setup::Nothing << QByteArray("{dir}") << "Error 75 Path/File access error occurred.";
    QTest::newRow("empty file")
        << Setup::EmptyFile << QByteArray("empty.txt") << "Error 9 Subscript out of range occurred.";
    QTest::newRow("32,767 lines") << Setup::Lines32767 << QByteArray("lines.txt") << "Error 6 Overflow occurred.";
    QTest::newRow("32,768 lines") << Setup::Lines32768 << QByteArray("lines.txt") << "Error 6 Overflow occurred.";
    QTest::newRow("endless file") << Setup::Nothing << QByteArray("/dev/zero") << "Error 7 Out of memory occurred.";
    QTest::newRow("memory refused reading the file")
        << Setup::MemoryRefusedReading << QByteArray("my quotes.txt") << "Error 7 Out of memory occurred.";
    QTest::newRow("memory refused decoding the quote")
        << Setup::MemoryRefusedDecoding << QByteArray("my quotes.txt") << "Error 7 Out of memory occurred.";
    // Fails while the window is being built, hidden: it must go too.
    QTest::newRow("quote past the band's bounds") << Setup::LongQuote << QByteArray("long.txt")
                                                  << "Error 6 Overflow occurred.";
    // A file its reader may not open: tst_errormessages, as another user.
}

void StartupFailureTest::failureShowsOneBox()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, argumentText);
    QFETCH(QString, expectedMessage);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(prepare(setup, dir));
    QVERIFY(QDir::setCurrent(dir.path()));
    argumentText.replace("{dir}", QFile::encodeName(dir.path()));
    expectedMessage.replace(QStringLiteral("{dir}"), dir.path());

    QList<SeenBox> boxes;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttonCount = int(box->buttons().size());
        seen.standardButtons = box->standardButtons();
        seen.textFormat = box->textFormat();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != box && widget->isVisible())
                seen.otherVisibleWindows.append(widget->objectName() + u'/' + widget->metaObject()->className());
        }
        boxes.append(seen);
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    });
    poll.start(10);
    bool timedOut = false;
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        for (QWidget *widget : QApplication::topLevelWidgets())
            widget->close();
        QCoreApplication::exit(1);
    });
    safety.start(kSafetyTimeoutMs);

    refusedMemory = memoryRefusedBy(setup);
    const int status = runProgram(argumentText);
    refusedMemory.reset();
    poll.stop();
    safety.stop();

    QVERIFY2(!timedOut, "the run did not end after the message box");
    QCOMPARE(boxes.size(), 1);
    const SeenBox &box = boxes.first();
    // Break opportunities (U+200B) let a long path wrap; they draw nothing.
    QCOMPARE(quoteshow::testing::withoutIsolates(box.text).remove(QChar(0x200B)), expectedMessage);
    QCOMPARE(box.caption, QStringLiteral("QuoteShow"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.otherVisibleWindows, QStringList());
    QCOMPARE(status, 1);

    QVERIFY2(!formShown_, "the quote window was shown before the failure");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName() + QStringLiteral(" is still visible")));
        QVERIFY2(widget->objectName() != QLatin1String("Form1"), "the hidden quote window outlived the failure");
    }
}

void StartupFailureTest::longNameInBox_data()
{
    QTest::addColumn<QString>("name");
    // The name as the message shows it.
    QTest::addColumn<QString>("shown");

    // 255 characters, the longest name most file systems allow, no blank.
    const QString latin = QStringLiteral("QuotesWithoutAnyBlank").repeated(11) + QStringLiteral("abcdefghijklmnopqrst.txt");
    QTest::newRow("255-character name") << latin << latin;
    // 254 bytes in UTF-8.
    const QString hebrew = QString::fromUtf8("ציטוטיםמובחרים").repeated(9) + QStringLiteral(".q");
    QTest::newRow("128-character Hebrew name") << hebrew << hebrew;
    QTest::newRow("name with a line feed") << QString::fromUtf8("Jo\nkes.TXT") << QString::fromUtf8("Jo\u240Akes.TXT");
}

void StartupFailureTest::longNameInBox()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString expected = QStringLiteral("Error 53: The file ") + shown + QStringLiteral(" does not exist.");

    bool seen = false;
    QRect boxOnScreen;
    QRect screenArea;
    QRect labelInBox;
    QString labelText;
    QString accessibleName;
    QFont labelFont;
    QString copied;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || seen)
            return;
        seen = true;
        boxOnScreen = box->frameGeometry();
        screenArea = box->screen()->availableGeometry();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            labelInBox = QRect(label->mapTo(box, label->contentsRect().topLeft()), label->contentsRect().size());
            labelText = label->text();
            labelFont = label->font();
            accessibleName = label->accessibleName();
        }
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(kSafetyTimeoutMs);
    QCOMPARE(runProgram(name.toUtf8()), 1);
    poll.stop();
    safety.stop();
    QVERIFY(seen);

    QCOMPARE(quoteshow::testing::withoutIsolates(labelText).remove(QChar(0x200B)), expected);
    QCOMPARE(quoteshow::testing::withoutIsolates(accessibleName), expected);
    // Ctrl+C: the message as it reads, nothing invisible in it.
    QVERIFY2(copied.contains(u'\n' + expected + u'\n'), qPrintable(copied));
    for (const QChar c : copied)
        QVERIFY2(!(c.unicode() >= 0x2066 && c.unicode() <= 0x2069) && c.unicode() != 0x200B, qPrintable(copied));

    // The box on the screen (the offscreen platform's, 800 px wide), the
    // label in the box, and every line of the message, laid out at the
    // label's width, within the label.
    QCOMPARE(screenArea.width(), 800);
    QVERIFY2(screenArea.contains(boxOnScreen),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 on a %5x%6 screen")
                            .arg(boxOnScreen.x()).arg(boxOnScreen.y()).arg(boxOnScreen.width())
                            .arg(boxOnScreen.height()).arg(screenArea.width()).arg(screenArea.height())));
    QVERIFY(QRect(QPoint(0, 0), boxOnScreen.size()).contains(labelInBox));
    QTextLayout layout(labelText, labelFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(labelInBox.width());
        height += line.height();
        QVERIFY2(line.naturalTextWidth() <= labelInBox.width(),
                 qPrintable(QStringLiteral("a line %1 px wide in a %2-px label")
                                .arg(line.naturalTextWidth()).arg(labelInBox.width())));
    }
    layout.endLayout();
    QVERIFY2(height <= labelInBox.height() + 1,
             qPrintable(QStringLiteral("%1 px of lines in a %2-px label").arg(height).arg(labelInBox.height())));
}

// A path of `length` characters: folders of 16 characters ("/folder-0001...")
// down to "Jokes.TXT".
QString pathOfLength(int length)
{
    const QString file = QStringLiteral("/Jokes.TXT");
    QString path;
    for (int i = 0; path.size() + 16 + file.size() <= length; ++i)
        path += QStringLiteral("/folder-%1-abcde").arg(i, 4, 10, QChar(u'0'));
    path += QString(length - path.size() - file.size(), u'x') + file;
    return path;
}

void StartupFailureTest::longPathFitsTheScreen_data()
{
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<QRect>("available");
    // Whether the path must be shortened: "yes", "no", or "either" where the
    // faces decide.
    QTest::addColumn<QString>("shortened");

    const QRect phone(0, 0, 320, 480);
    const QRect small(0, 0, 800, 600);
    const QRect large(100, 30, 1280, 1024);
    QTest::newRow("255 on 320x480") << 255 << phone << "no";
    QTest::newRow("2,400 on 320x480") << 2400 << phone << "either";
    // 4,000 characters at 4 px or more each, broken into lines of 320 px at
    // most, are 50 lines or more: taller than the screen.
    QTest::newRow("4,000 on 320x480") << 4000 << phone << "yes";
    QTest::newRow("255 on 800x600") << 255 << small << "no";
    QTest::newRow("2,400 on 800x600") << 2400 << small << "either";
    QTest::newRow("4,000 on 800x600") << 4000 << small << "either";
    QTest::newRow("255 on 1280x1024, off the origin") << 255 << large << "no";
    QTest::newRow("2,400 on 1280x1024, off the origin") << 2400 << large << "either";
    QTest::newRow("4,000 on 1280x1024, off the origin") << 4000 << large << "either";
}

void StartupFailureTest::longPathFitsTheScreen()
{
    QFETCH(int, pathLength);
    QFETCH(QRect, available);
    QFETCH(QString, shortened);

    const QString path = pathOfLength(pathLength);
    QCOMPARE(path.size(), pathLength);
    const QString whole = QStringLiteral("Error 53: The file ") + path + QStringLiteral(" does not exist.");
    FailureBox box(QStringLiteral("QuoteShow"), Failure{ErrorCodes::FileNotFound, QString()}, QuotePath(path));
    box.show();
    // The area of the row's screen, with the frame the box has.
    const QMargins frame = box.windowHandle()->frameMargins();
    box.fitWithin(available, frame);
    // What the fit changed is laid out as the event loop would.
    QCoreApplication::processEvents();

    const QRect outer = box.geometry().marginsAdded(frame);
    QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("box %1,%2 %3x%4 in %5,%6 %7x%8")
                                                       .arg(outer.x()).arg(outer.y()).arg(outer.width())
                                                       .arg(outer.height()).arg(available.x()).arg(available.y())
                                                       .arg(available.width()).arg(available.height())));
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // Every line of the message inside the label, and the label and OK in the box.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 px of text in a %2-px label")
                            .arg(label->heightForWidth(label->width())).arg(label->height())));
    QVERIFY(box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())));
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    QVERIFY(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));

    const QString shown = testing::withoutIsolates(label->text()).remove(QChar(0x200B));
    if (shown == whole) {
        QVERIFY(shortened != QStringLiteral("yes"));
    } else {
        QVERIFY2(shortened != QStringLiteral("no"), qPrintable(shown));
        // The start of the sentence and of the path, "…" for whole folders,
        // the end of the path with the file's own name, and the end of the
        // sentence.
        const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
        QVERIFY2(ellipsis > 0, qPrintable(shown));
        QVERIFY(whole.startsWith(shown.left(ellipsis)));
        QVERIFY(whole.endsWith(shown.mid(ellipsis + 1)));
        QVERIFY(shown.startsWith(QStringLiteral("Error 53: The file ")));
        QVERIFY2(shown.endsWith(QStringLiteral("/Jokes.TXT does not exist.")), qPrintable(shown));
    }
    // Heard and copied whole.
    QCOMPARE(testing::withoutIsolates(label->accessibleName()), whole);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QGuiApplication::clipboard()->text().contains(u'\n' + whole + u'\n'),
             qPrintable(QGuiApplication::clipboard()->text().left(200)));
}

QTEST_MAIN(StartupFailureTest)
#include "tst_startupfailure.moc"
