// The built program as a process: without a usable display it says so on
// stderr and exits with status 1 (no crash, no core dump); with one it shows
// a quote of the file and its number, the sample included, and exits with 0
// once the window is closed; a file named by bytes that are not UTF-8 is
// read, and the header shows U+FFFD where such a byte is, in any locale.
// What it shows is read by a probe loaded into it (ShownTextsProbe).

#include "tests/common/TestFiles.h"
#include "tests/common/Isolates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using quoteshow::QuotePath;
using quoteshow::testing::removeFile;
using quoteshow::testing::writeFile;

namespace {

const QString kProgram = QStringLiteral(QUOTESHOW_BINARY);
const QString kExamples = QStringLiteral(QUOTESHOW_EXAMPLES_DIR);
const QString kProbe = QStringLiteral(QUOTESHOW_SHOWN_TEXTS_PROBE);

constexpr int kExitWaitMs = 15000;

// The caller's session is left out: no display, no runtime directory.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Libraries may print lines of their own first; the program's is the last.
QString lastLine(const QString &text)
{
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

// Three quotes, not a power of two, so the number always names one of them.
constexpr char kThreeQuotes[] = "One\r***\rTwo\r***\rThree\r***\r";
const QStringList kThreeQuoteTexts{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};

// The quotes of the sample as the quote band holds them: its CRLF lines up to
// each "***" line, joined by line feeds.
QStringList sampleQuotes()
{
    QFile file(kExamples + QStringLiteral("/Jokes.TXT"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList quotes;
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("***"))) {
            quotes << lines.join(u'\n');
            lines.clear();
        } else {
            lines << line;
        }
    }
    return quotes;
}

} // namespace

class ProgramProcessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noDisplay_data();
    void noDisplay();
    void showsQuote_data();
    void showsQuote();
};

void ProgramProcessTest::initTestCase()
{
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    QVERIFY2(QFile::exists(kExamples + QStringLiteral("/Jokes.TXT")), qPrintable(kExamples));
}

void ProgramProcessTest::noDisplay_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("runtimeDirectory"); // XDG_RUNTIME_DIR set or not

    const struct {
        const char *name;
        const char *variable;
        const char *value;
    } cases[] = {
        {"no display variables", "", ""},
        {"X display that does not exist", "DISPLAY", ":987"},
        {"Wayland display that does not exist", "WAYLAND_DISPLAY", "wayland-987"},
        {"X platform asked for, no display", "QT_QPA_PLATFORM", "xcb"},
        {"a platform that does not exist", "QT_QPA_PLATFORM", "bogus"},
    };
    for (const auto &c : cases) {
        for (const bool runtimeDirectory : {false, true}) {
            QTest::addRow("%s, XDG_RUNTIME_DIR %s", c.name, runtimeDirectory ? "set" : "unset")
                << QString::fromLatin1(c.variable) << QString::fromLatin1(c.value) << runtimeDirectory;
        }
    }
}

void ProgramProcessTest::noDisplay()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, runtimeDirectory);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A good quote file, so the display is the only thing missing.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Jokes.TXT")), "A quote\r\n***\r\n"));
    // QTemporaryDir makes it private to its owner, as a runtime directory must be.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());

    QProcessEnvironment environment = withoutDisplay();
    if (!variable.isEmpty())
        environment.insert(variable, value);
    if (runtimeDirectory)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(kProgram, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    if (!program.waitForFinished(kExitWaitMs)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program kept running without a display");
    }

    const QString stderrText = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(lastLine(stderrText).startsWith(QStringLiteral("quoteshow: cannot open a display")),
             qPrintable(stderrText));
    // Ours alone: which display was tried, none of Qt's advice for a broken
    // installation, nothing after it.
    if (!variable.isEmpty())
        QVERIFY2(lastLine(stderrText).contains(variable + u'=' + value), qPrintable(stderrText));
    // The cause where Qt names it: a platform no plugin provides.
    if (value == QStringLiteral("bogus"))
        QVERIFY2(lastLine(stderrText).endsWith(QStringLiteral(": no Qt platform named \"bogus\" is installed")),
                 qPrintable(stderrText));
    for (const char *advice : {"Reinstalling", "platform plugin", "Available platform plugins", "This application"})
        QVERIFY2(!stderrText.contains(QLatin1String(advice)), qPrintable(stderrText));
    QCOMPARE(stderrText.count(QStringLiteral("quoteshow:")), 1);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("core*")}), QStringList());
}

void ProgramProcessTest::showsQuote_data()
{
    QTest::addColumn<QString>("workingDirectory"); // empty: a temporary one
    QTest::addColumn<QByteArray>("argument");       // empty: none
    // Where the working directory is a temporary one, the file of three quotes
    // is written there under the argument's name.
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QStringList>("quotes");
    QTest::addColumn<QString>("locale"); // LC_ALL

    const QStringList sample = sampleQuotes();
    QCOMPARE(sample.size(), 32);
    QCOMPARE(sample.first(), QStringLiteral("An apple a day\nkeeps the doctor away."));
    const QString sourceDir = QFileInfo(kExamples).path();
    QTest::newRow("sample as the argument") << sourceDir << QByteArray("examples/Jokes.TXT")
                                            << "examples/Jokes.TXT" << sample << "C.UTF-8";
    QTest::newRow("sample as the default file") << kExamples << QByteArray() << "Jokes.TXT" << sample << "C.UTF-8";

    const QString fffd(QChar(0xFFFD));
    for (const char *locale : {"C.UTF-8", "C"}) {
        QTest::addRow("byte 0xE9, LC_ALL=%s", locale)
            << QString() << QByteArray("Citations \xE9t\xE9.txt") << "Citations " + fffd + "t" + fffd + ".txt"
            << kThreeQuoteTexts << QString::fromLatin1(locale);
        QTest::addRow("byte 0xFF, LC_ALL=%s", locale)
            << QString() << QByteArray("q\xFF.txt") << "q" + fffd + ".txt" << kThreeQuoteTexts
            << QString::fromLatin1(locale);
    }
}

void ProgramProcessTest::showsQuote()
{
    QFETCH(QString, workingDirectory);
    QFETCH(QByteArray, argument);
    QFETCH(QString, shownName);
    QFETCH(QStringList, quotes);
    QFETCH(QString, locale);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QuotePath path(QFile::encodeName(dir.path()) + '/' + argument);
    const auto removeWhenDone = qScopeGuard([&] {
        if (workingDirectory.isEmpty())
            removeFile(path);
    });
    if (workingDirectory.isEmpty()) {
        workingDirectory = dir.path();
        QVERIFY(writeFile(path, kThreeQuotes));
        // The name as shown names another file: it must not be the one read.
        QVERIFY(writeFile(dir.filePath(shownName), "Wrong file\r***\r"));
    }
    const QString report = dir.filePath(QStringLiteral("shown.txt"));

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LD_PRELOAD"), kProbe);
    environment.insert(QStringLiteral("QUOTESHOW_PROBE_REPORT"), report);
    // A sanitizer build would object to the probe being loaded before it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(workingDirectory);
    if (argument.isEmpty()) {
        program.start(kProgram, {});
    } else {
        // QProcess hands its arguments over as UTF-8 text; the shell's printf
        // makes the one argument from the name's very bytes (octal escapes).
        QString octalName;
        for (const char byte : argument)
            octalName += QStringLiteral("\\%1").arg(unsigned(static_cast<unsigned char>(byte)), 3, 8, QChar(u'0'));
        program.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""), kProgram, octalName});
    }
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    if (!program.waitForFinished(kExitWaitMs)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program was not closed by the probe: nothing was shown");
    }
    const QString stderrText = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);

    QFile reportFile(report);
    QVERIFY2(reportFile.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("no report; stderr: ") + stderrText));
    const QStringList lines = QString::fromUtf8(reportFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("header\t")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("quote\t")), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("quote face\t")), qPrintable(lines.at(2)));
    const QString header = lines.at(0).mid(7);
    const QString quote = lines.at(1).mid(6).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const qsizetype shown = quotes.indexOf(quote);
    QVERIFY2(shown >= 0, qPrintable(QStringLiteral("not a quote of the file: ") + quote));
    QCOMPARE(quoteshow::testing::withoutIsolates(header), QStringLiteral("File: ") + shownName + QStringLiteral("  Quote # ") + QString::number(shown + 1));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(ProgramProcessTest)
#include "tst_programprocess.moc"
