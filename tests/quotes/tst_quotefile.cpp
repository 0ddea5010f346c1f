// Reading quote files from disk: what the file yields, under any name, from
// which directory, the size bound, and that reading leaves the file untouched.
// How opening fails is in the error message tests.

#include "quotes/AssembleQuote.h"
#include "quotes/Failure.h"
#include "quotes/LineTable.h"
#include "quotes/QuoteFileReader.h"
#include "tests/common/FailureCapture.h"
#include "tests/common/LineTableSlots.h"
#include "tests/common/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace quoteshow;
using quoteshow::testing::failureRaisedBy;
using quoteshow::testing::slotsOf;
using quoteshow::testing::removeFile;
using quoteshow::testing::writeFile;

namespace {

// A file of `head` followed by zero bytes up to `sizeBytes`, without writing
// the zeros: the file system keeps the hole sparse.
bool writeSparseFile(const QString &path, const QByteArray &head, qint64 sizeBytes)
{
    // The resize runs only when the write succeeded, and growing the file fills the new length
    // with zero bytes.
    return writeFile(path, head) && QFile::resize(path, sizeBytes);
}

// Byte i is i % 251, so byte 300 is 49; any prefix taken with first() still shows a dropped or
// misplaced byte in a comparison.
QByteArray pattern(qsizetype sizeBytes)
{
    // Qt::Uninitialized skips zero-filling, since the loop below writes every byte.
    QByteArray bytes(sizeBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < sizeBytes; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

// /proc/self/fd is Linux's list of the descriptors this process holds; QDir::System keeps the
// entries that link to pipes, sockets and other non-files.
int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

} // namespace

// Fixtures made once in initTestCase are shared by every test function; only the current directory
// is reset after each one.
class QuoteFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loadsFile_data();
    void loadsFile();
    void readsPipe_data();
    void readsPipe();
    void fileChangedAfterScan_data();
    void fileChangedAfterScan();
    void relativePathFromCurrentDirectory_data();
    void relativePathFromCurrentDirectory();
    void sizeBound_data();
    void sizeBound();
    void readLimit_data();
    void readLimit();
    void devices_data();
    void devices();
    void readingLeavesFileUnchanged();
    void closesFileAfterReading();

private:
    // Paths built here land inside the temporary directory, so nothing outside it is written.
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // The temporary directory and everything created in it are removed when the test object is
    // destroyed.
    QTemporaryDir dir_;
    QString startDirectory_;
    // Stays -1 until initTestCase opens the terminal; cleanupTestCase closes it only if opened.
    int terminalMaster_ = -1;
    QString terminalName_;
};

// Runs once before all test functions, so everything it creates is there for every row.
void QuoteFileTest::initTestCase()
{
    QVERIFY2(dir_.isValid(), qPrintable(dir_.errorString()));
    startDirectory_ = QDir::currentPath();

    // The "cwd" tree gives the relative-path rows two different files with the same name.
    QVERIFY(QDir(dir_.path()).mkdir("cwd"));
    QVERIFY(writeFile(filePath("cwd/Jokes.TXT"), "From the current directory\r***\r"));
    QVERIFY(QDir(dir_.path()).mkdir("cwd/sub"));
    QVERIFY(writeFile(filePath("cwd/sub/Jokes.TXT"), "From sub\r"));
    // The FIFO is never opened for writing here, so any reader of it meets a FIFO without a
    // writer.
    QCOMPARE(::mkfifo(QFile::encodeName(filePath("fifo")).constData(), 0600), 0);

    // A terminal as a serial line is one, with no one typing. Raw, with no
    // minimum count: a reader that does read it gets an empty file at once
    // instead of hanging the test.
    terminalMaster_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // posix_openpt, grantpt and unlockpt must succeed in this order before ptsname names the
    // terminal's other side.
    QVERIFY(terminalMaster_ >= 0);
    QCOMPARE(::grantpt(terminalMaster_), 0);
    QCOMPARE(::unlockpt(terminalMaster_), 0);
    terminalName_ = QString::fromLocal8Bit(::ptsname(terminalMaster_));
    termios settings{};
    QCOMPARE(::tcgetattr(terminalMaster_, &settings), 0);
    ::cfmakeraw(&settings);
    // With VMIN and VTIME both 0, a read returns at once with zero bytes when nothing is waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    // TCSANOW applies the raw settings at once, before any test opens the terminal.
    QCOMPARE(::tcsetattr(terminalMaster_, TCSANOW, &settings), 0);
}

void QuoteFileTest::cleanupTestCase()
{
    // The master side is held open for all tests so its terminal name stays valid.
    if (terminalMaster_ >= 0)
        ::close(terminalMaster_);
}

void QuoteFileTest::cleanup()
{
    // Relative-path rows change the process's current directory; restoring it after each function
    // keeps later relative names resolving as before.
    QDir::setCurrent(startDirectory_);
}

void QuoteFileTest::loadsFile_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QStringList>("expectedSlots");
    QTest::addColumn<int>("separatorCount");

    QTest::newRow("crlf quotes")
        << QByteArray("Jokes.TXT") << QByteArray("An apple a day\r\n***\r\nLook before you leap.\r\n*** 2\r\n")
        << QStringList{"An apple a day", "***", "Look before you leap.", "*** 2", ""} << 2;
    // The bytes 0x93 and 0x94 are not valid UTF-8, and the expected line holds U+201C and U+201D.
    QTest::newRow("windows-1252 text")
        << QByteArray("old.TXT") << QByteArray("\x93Quoted\x94\r***\r")
        << QStringList{QString(QChar(0x201C)) + "Quoted" + QChar(0x201D), "***", ""} << 1;
    QTest::newRow("utf-8 file name") << QByteArray("Citations \xC3\xA9t\xC3\xA9.TXT")
                                     << QByteArray("A\r") << QStringList{"A", ""} << 0;
    // Names written under Latin-1: the bytes are not UTF-8 and open the file
    // all the same.
    QTest::newRow("Latin-1 byte 0xFC in file name") << QByteArray("Spr\xFC" "che.txt")
                                                    << QByteArray("A\r") << QStringList{"A", ""} << 0;
    QTest::newRow("bytes 0xE9 0xFF in file name") << QByteArray("q\xE9\xFF.txt")
                                                  << QByteArray("A\r") << QStringList{"A", ""} << 0;
    QTest::newRow("blank in file name") << QByteArray("my jokes.TXT") << QByteArray("A\rB")
                                        << QStringList{"A", "B", ""} << 0;
    QTest::newRow("written on Linux") << QByteArray("linux.txt") << QByteArray("A\n***\nB\n")
                                      << QStringList{"A", "***", "B", ""} << 1;
    // Exactly at the line bound, the load must still succeed.
    QTest::newRow("32767 lines") << QByteArray("long.TXT") << QByteArray("x\r\n").repeated(32767)
                                 << QStringList(32767, "x") + QStringList{""} << 0;
    // An empty file takes the branch in loadsFile that expects no slot 0.
    QTest::newRow("empty file") << QByteArray("empty.TXT") << QByteArray() << QStringList() << 0;
}

void QuoteFileTest::loadsFile()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, fileBytes);
    QFETCH(QStringList, expectedSlots);
    QFETCH(int, separatorCount);

    // QuotePath is built from the raw name bytes so that names which are not UTF-8 keep their
    // exact bytes.
    const QuotePath path(dir_.path().toUtf8() + '/' + fileName);
    QVERIFY(writeFile(path, fileBytes));
    // The guard removes the file when the row ends, even when a failed check returns early.
    const auto removeWhenDone = qScopeGuard([&] { removeFile(path); });
    // Where a name is not UTF-8, its displayed form names another file; that
    // one must not be read instead.
    if (path.displayText().toUtf8() != path.bytes())
        QVERIFY(writeFile(path.displayText(), "Wrong file\r"));
    const LineTable table = loadLineTable(path);
    QCOMPARE(table.separatorCount(), separatorCount);
    // The empty-file row has no slots to compare, so only the refused slot 0 is checked.
    if (expectedSlots.isEmpty()) {
        QCOMPARE(int(table.lineCount()), 0);
        const auto failure = failureRaisedBy([&] { table.slot(0); });
        QVERIFY2(failure.has_value(), "an empty file must leave no slot 0");
        QCOMPARE(failure->errorCode, ErrorCodes::SubscriptOutOfRange);
        return;
    }
    QCOMPARE(int(table.lineCount()), expectedSlots.size() - 1);
    QCOMPARE(slotsOf(table), expectedSlots);

    // Read through a buffer as small as a byte, the file gives the same table.
    for (const qsizetype bufferBytes : {1, 2, 3, 7, 4096}) {
        // The second argument sets the read buffer size; every size must give the same table.
        const LineTable bufferTable = loadLineTable(path, bufferBytes);
        const QByteArray buffer = QByteArray::number(bufferBytes) + "-byte buffer";
        QVERIFY2(bufferTable.separatorCount() == separatorCount, buffer.constData());
        QVERIFY2(slotsOf(bufferTable) == expectedSlots, buffer.constData());
    }
}

void QuoteFileTest::readsPipe_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QStringList>("expectedSlots");

    QTest::newRow("crlf quotes")
        << QByteArray("An apple a day\r\n***\r\nLook before you leap.\r\n")
        << QStringList{"An apple a day", "***", "Look before you leap.", ""};
    // The explicit length of 18 keeps the NUL high bytes of the UTF-16 units.
    QTest::newRow("utf-16 le")
        << QByteArray("\xFF\xFE" "A\0\r\0\n\0*\0*\0*\0\r\0B\0", 18) << QStringList{"A", "***", "B", ""};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void QuoteFileTest::readsPipe()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QStringList, expectedSlots);

    // A pipe gives its bytes once; its lines are read later all the same.
    for (const qsizetype bufferBytes : {1, 3, 4096}) {
        // ends[0] is the read end and ends[1] the write end.
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        // The guard closes whatever is still open if a check fails midway.
        auto closeEnds = qScopeGuard([&] {
            ::close(ends[0]);
            if (ends[1] >= 0)
                ::close(ends[1]);
        });
        // All bytes are written before any read; each row is a few dozen bytes, so the write
        // completes with no reader yet.
        QCOMPARE(::write(ends[1], fileBytes.constData(), size_t(fileBytes.size())), ssize_t(fileBytes.size()));
        ::close(ends[1]);
        // Marking the write end as closed keeps the guard from closing it a second time; with it
        // closed, the reader sees end of file after the data.
        ends[1] = -1;
        // The /proc/self/fd path opens this process's read end of the pipe as if it were a named
        // file.
        const QuotePath path(QByteArray("/proc/self/fd/") + QByteArray::number(ends[0]));
        const LineTable table = loadLineTable(path, bufferBytes);
        // std::max turns the empty row's size minus one into 0 instead of -1.
        QCOMPARE(int(table.lineCount()), std::max<int>(int(expectedSlots.size()) - 1, 0));
        if (!expectedSlots.isEmpty())
            QCOMPARE(slotsOf(table), expectedSlots);
    }
}

void QuoteFileTest::fileChangedAfterScan_data()
{
    QTest::addColumn<QByteArray>("scanned");
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<int>("quote");
    QTest::addColumn<QString>("quoteText"); // empty when the read must fail

    // The table is scanned from the first content, then the file is rewritten before the quote is
    // read.
    const QByteArray twoQuotes("A\r\n***\r\nB\r\n***\r\n");
    // Lines where the scan found them show the file as it is now.
    QTest::newRow("the quote's line changed in place")
        << twoQuotes << QByteArray("A\r\n***\r\nC\r\n***\r\n") << 2 << "C\r";
    // The bytes the scan covered are unchanged, so quote 2 is still "B" and the new line is
    // ignored.
    QTest::newRow("a line appended after the last line end")
        << QByteArray("A\r***\rB\r") << QByteArray("A\r***\rB\rC\r") << 2 << "B\r";
    // Otherwise a line would be cut where the file no longer ends one, in
    // the middle of a character as like as not: a read error instead.
    QTest::newRow("a line above the quote grew") << twoQuotes << QByteArray("AA\r\n***\r\nB\r\n***\r\n") << 2 << "";
    // The file keeps its length, but the first CR now comes after "A" instead of after "B".
    QTest::newRow("a line end moved inside the quote")
        << QByteArray("AB\r\xC3\xA9\r") << QByteArray("A\rB\xC3\xA9\r") << 1 << "";
    // The file now ends inside the quote's line, before the line end the scan found.
    QTest::newRow("cut short") << twoQuotes << QByteArray("A\r\n***\r\nB") << 2 << "";
    // The unterminated last line gained bytes past where the scan stopped.
    QTest::newRow("the last line went on")
        << QByteArray("A\r***\rcaf") << QByteArray("A\r***\rcaf\xC3\xA9") << 2 << "";
    // Lengths 15 and 16: the odd byte the scan saw became a whole unit.
    QTest::newRow("utf-16, the last line went on")
        << QByteArray("\xFF\xFE" "A\0\n\0*\0*\0*\0\n\0B", 15) << QByteArray("\xFF\xFE" "A\0\n\0*\0*\0*\0\n\0B\0", 16)
        << 2 << "";
    // "**-" is not a separator, so the line bounding quote 1 is gone.
    QTest::newRow("the separator after the quote no longer one")
        << QByteArray("A\r***\rB\r") << QByteArray("A\r**-\rB\r") << 1 << "";
    QTest::newRow("the separator before the quote no longer one")
        << QByteArray("A\r***\rB\r") << QByteArray("A\r-**\rB\r") << 2 << "";
}

void QuoteFileTest::fileChangedAfterScan()
{
    QFETCH(QByteArray, scanned);
    QFETCH(QByteArray, changed);
    QFETCH(int, quote);
    QFETCH(QString, quoteText);

    const QString path = filePath("changing.TXT");
    QVERIFY(writeFile(path, scanned));
    const LineTable table = loadLineTable(QuotePath(path));
    // Rewritten in place: the table's open file sees the new bytes.
    QVERIFY(writeFile(path, changed));
    QString shown;
    // The lines are joined inside the lambda, so a failure raised partway through leaves what was
    // shown so far for the message.
    const auto failure = failureRaisedBy([&] {
        const QStringList lines = assembleQuote(table, quote).lines;
        for (const QString &line : lines)
            shown += line + u'\r';
    });
    if (quoteText.isEmpty()) {
        QVERIFY2(failure.has_value(), qPrintable("the changed file showed " + shown));
        // Every changed-file failure is reported as a device I/O error.
        QCOMPARE(failure->errorCode, ErrorCodes::DeviceIoError);
        return;
    }
    QVERIFY2(!failure.has_value(), qPrintable(failure ? failure->errorDescription : QString()));
    QCOMPARE(shown, quoteText);
}

void QuoteFileTest::relativePathFromCurrentDirectory_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("errorCode");

    // All rows run with the current directory set to "cwd", so a bare name finds the file there.
    QTest::newRow("file name alone") << "Jokes.TXT" << "From the current directory" << 0;
    QTest::newRow("dot slash") << "./Jokes.TXT" << "From the current directory" << 0;
    QTest::newRow("subdirectory") << "sub/Jokes.TXT" << "From sub" << 0;
    // The ".." parts leave "cwd" and come back, and must still reach the same file.
    QTest::newRow("parent directory") << "../cwd/sub/../Jokes.TXT" << "From the current directory" << 0;
    QTest::newRow("missing file") << "Missing.TXT" << "" << int(ErrorCodes::FileNotFound);
    // A missing directory in the path gives PathNotFound, while a missing last part gives
    // FileNotFound.
    QTest::newRow("missing directory") << "nodir/Jokes.TXT" << "" << int(ErrorCodes::PathNotFound);
}

void QuoteFileTest::relativePathFromCurrentDirectory()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, firstLine);
    QFETCH(int, errorCode);

    QVERIFY(QDir::setCurrent(filePath("cwd")));
    LineTable table;
    // The table is filled only when the load succeeds inside the lambda; otherwise it stays
    // default-constructed.
    const auto failure = failureRaisedBy([&] { table = loadLineTable(QuotePath(relativePath)); });
    if (errorCode != 0) {
        QVERIFY2(failure.has_value(), "opening must fail");
        QCOMPARE(failure->errorCode, errorCode);
        return;
    }
    QVERIFY2(!failure.has_value(), qPrintable(failure ? failure->errorDescription : QString()));
    QCOMPARE(table.slot(0), firstLine);
}

// The huge files are made here, once, because the data function runs before any row.
void QuoteFileTest::sizeBound_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("errorCode");

    // One byte past the limit, so every file below is too large to load whole.
    const qint64 pastBound = kQuoteFileLimitBytes + 1;
    // After the head, the zero bytes are characters and not line ends, so only the head's line
    // ends count.
    QVERIFY(writeSparseFile(filePath("huge-one-line.TXT"), "A", pastBound));
    // 32766 ends plus the zero-filled tail make 32767 lines, inside the bound, so only the size
    // limit fails.
    QVERIFY(writeSparseFile(filePath("huge-32766-lines.TXT"), QByteArray("x\r").repeated(32766), pastBound));
    // 32767 ends plus the zero-filled tail make a 32768th line, so the overflow is reported
    // instead.
    QVERIFY(writeSparseFile(filePath("huge-32767-lines.TXT"), QByteArray("x\r").repeated(32767), pastBound));
    QVERIFY(writeSparseFile(filePath("huge-32767-crlf-lines.TXT"), QByteArray("x\r\n").repeated(32767), pastBound));
    QVERIFY(writeSparseFile(filePath("huge-32767-lf-lines.TXT"), QByteArray("x\n").repeated(32767), pastBound));
    // 16383 LF lines plus 16383 CRLF lines make 32766 ends; "x\r" brings the next file to 32767.
    const QByteArray mixedLines = QByteArray("x\n").repeated(16383) + QByteArray("x\r\n").repeated(16383);
    QVERIFY(writeSparseFile(filePath("huge-32766-mixed-lines.TXT"), mixedLines, pastBound));
    QVERIFY(writeSparseFile(filePath("huge-32767-mixed-lines.TXT"), mixedLines + "x\r", pastBound));
    // In UTF-16 the zeros that follow are U+0000, no line end.
    QVERIFY(writeSparseFile(filePath("huge-32766-utf16-lines.TXT"),
                            "\xFF\xFE" + QByteArray("x\0\r\0\n\0", 6).repeated(32766), pastBound));
    QVERIFY(writeSparseFile(filePath("huge-32767-utf16-lines.TXT"),
                            "\xFF\xFE" + QByteArray("x\0\r\0\n\0", 6).repeated(32767), pastBound));

    // Endless or enormous input ends in a message instead of exhausted memory;
    // only text that already holds a 32,768th line is an overflow.
    QTest::newRow("/dev/zero") << "/dev/zero" << int(ErrorCodes::OutOfMemory);
    // One line followed by zeros stays far under the line bound, so the size limit is what fails.
    QTest::newRow("past bound, one line") << filePath("huge-one-line.TXT") << int(ErrorCodes::OutOfMemory);
    QTest::newRow("past bound, 32766 line ends")
        << filePath("huge-32766-lines.TXT") << int(ErrorCodes::OutOfMemory);
    // Here the text already holds a 32768th line when the limit is reached, so overflow wins.
    QTest::newRow("past bound, 32767 line ends")
        << filePath("huge-32767-lines.TXT") << int(ErrorCodes::Overflow);
    QTest::newRow("past bound, 32767 crlf line ends")
        << filePath("huge-32767-crlf-lines.TXT") << int(ErrorCodes::Overflow);
    QTest::newRow("past bound, 32767 lf line ends")
        << filePath("huge-32767-lf-lines.TXT") << int(ErrorCodes::Overflow);
    // 32766 mixed ends stay inside the bound, like the 32766 CR ends.
    QTest::newRow("past bound, 32766 lf and crlf line ends")
        << filePath("huge-32766-mixed-lines.TXT") << int(ErrorCodes::OutOfMemory);
    QTest::newRow("past bound, 32767 lf, crlf and cr line ends")
        << filePath("huge-32767-mixed-lines.TXT") << int(ErrorCodes::Overflow);
    // Counted in characters: as bytes, CR and LF would be two line ends each.
    QTest::newRow("past bound, 32766 utf-16 line ends")
        << filePath("huge-32766-utf16-lines.TXT") << int(ErrorCodes::OutOfMemory);
    QTest::newRow("past bound, 32767 utf-16 line ends")
        << filePath("huge-32767-utf16-lines.TXT") << int(ErrorCodes::Overflow);
}

void QuoteFileTest::sizeBound()
{
    QFETCH(QString, path);
    QFETCH(int, errorCode);

    // Each row's path is opened as it stands; none of them may load.
    const auto failure = failureRaisedBy([&] { loadLineTable(QuotePath(path)); });
    QVERIFY2(failure.has_value(), "a file past the size bound must not load");
    QCOMPARE(failure->errorCode, errorCode);
    // The description must be the one errorDescriptionFor gives for the same code.
    QCOMPARE(failure->errorDescription, errorDescriptionFor(errorCode));
}

void QuoteFileTest::readLimit_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qsizetype>("limitBytes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("passedLimit");

    // One pattern serves every row; each file holds a prefix of it.
    const QByteArray big = pattern(300000);
    // Sizes just under, at and over the 100-byte limit, plus one far over.
    for (const qsizetype sizeBytes : {0, 99, 100, 101, 10000}) {
        const QString name = QString("limit-%1.TXT").arg(sizeBytes);
        QVERIFY(writeFile(filePath(name), big.first(sizeBytes)));
        // At most the first 100 bytes come back; 101 bytes give 100 bytes and passedLimit true,
        // while 100 bytes give 100 and false.
        QTest::addRow("%d bytes, limit 100", int(sizeBytes))
            << filePath(name) << qsizetype(100) << big.first(std::min<qsizetype>(sizeBytes, 100))
            << (sizeBytes > 100);
    }
    QVERIFY(writeFile(filePath("big.TXT"), big));
    // The default limit holds all 300000 bytes, so nothing is cut.
    QTest::newRow("300000 bytes, default limit") << filePath("big.TXT") << kQuoteFileLimitBytes << big << false;
    // A limit equal to the size is not passed; one byte less is passed and yields 299999 bytes.
    QTest::newRow("300000 bytes, exact limit") << filePath("big.TXT") << qsizetype(300000) << big << false;
    QTest::newRow("300000 bytes, one short") << filePath("big.TXT") << qsizetype(299999) << big.first(299999) << true;
    // /dev/zero reports no size, so the buffer grows while it is read.
    QTest::newRow("/dev/zero, limit 4096")
        << "/dev/zero" << qsizetype(4096) << QByteArray(4096, '\0') << true;
    // 1 << 20 is 1048576 bytes, all zero.
    QTest::newRow("/dev/zero, limit 1 MiB")
        << "/dev/zero" << qsizetype(1 << 20) << QByteArray(1 << 20, '\0') << true;
    // A FIFO without a writer must not hang the start-up.
    QTest::newRow("fifo without writer") << filePath("fifo") << kQuoteFileLimitBytes << QByteArray() << false;
}

void QuoteFileTest::readLimit()
{
    QFETCH(QString, path);
    QFETCH(qsizetype, limitBytes);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, passedLimit);

    // readQuoteFile returns the bytes read and whether more lay past the limit.
    const QuoteFileBytes file = readQuoteFile(QuotePath(path), limitBytes);
    QCOMPARE(file.passedLimit, passedLimit);
    QCOMPARE(file.bytes.size(), bytes.size());
    // A plain comparison here avoids printing whole buffers of up to a mebibyte when they differ.
    QVERIFY2(file.bytes == bytes, "the bytes read differ from the file's");
}

void QuoteFileTest::devices_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("errorCode"); // 0 when the device reads as a file
    QTest::addColumn<int>("lineCount");

    // A terminal is refused before anything is read from it, whoever holds
    // it; /dev/tty without a controlling terminal is refused by the system.
    QTest::newRow("terminal") << terminalName_ << int(ErrorCodes::DeviceUnavailable) << 0;
    // /dev/tty must give the same code as the terminal opened above.
    QTest::newRow("/dev/tty") << "/dev/tty" << int(ErrorCodes::DeviceUnavailable) << 0;
    // Other devices read as they always have: an empty file, and endless
    // text whose 64 MiB hold far more than 32,767 line ends.
    QTest::newRow("/dev/null") << "/dev/null" << 0 << 0;
    // A FIFO with no writer reads as an empty file: no error and no lines.
    QTest::newRow("fifo without writer") << filePath("fifo") << 0 << 0;
    // Random bytes hold CR and LF often enough to pass 32767 line ends, so loading fails with
    // Overflow.
    QTest::newRow("/dev/urandom") << "/dev/urandom" << int(ErrorCodes::Overflow) << 0;
}

void QuoteFileTest::devices()
{
    QFETCH(QString, path);
    QFETCH(int, errorCode);
    QFETCH(int, lineCount);

    // Default-constructed so the table is defined even when the load fails inside the lambda.
    LineTable table;
    const auto failure = failureRaisedBy([&] { table = loadLineTable(QuotePath(path)); });
    if (errorCode == 0) {
        QVERIFY2(!failure.has_value(), qPrintable(failure ? failure->errorDescription : QString()));
        QCOMPARE(int(table.lineCount()), lineCount);
        return;
    }
    QVERIFY2(failure.has_value(), "the device must not load");
    QCOMPARE(failure->errorCode, errorCode);
    QCOMPARE(failure->errorDescription, errorDescriptionFor(errorCode));
}

void QuoteFileTest::readingLeavesFileUnchanged()
{
    const QString path = filePath("unchanged.TXT");
    const QByteArray original("A\r\n***\r\nB\r\n");
    QVERIFY(writeFile(path, original));
    // A fixed old time makes any write by the reader show up as a changed modification time.
    const QDateTime oldTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(path);
        // setFileTime acts on an open file, so the file is opened here and closed at the end of
        // the block.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(oldTime, QFileDevice::FileModificationTime));
    }
    const QFileDevice::Permissions permissions = QFile::permissions(path);

    // Both readers run before any check, so a change by either one would be caught.
    const LineTable table = loadLineTable(QuotePath(path));
    QCOMPARE(int(table.lineCount()), 3);
    const QuoteFileBytes file = readQuoteFile(QuotePath(path));
    QCOMPARE(file.bytes, original);

    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), original);
    const QFileInfo info(path);
    // Compared in UTC so the local time zone cannot make equal times differ.
    QCOMPARE(info.lastModified().toUTC(), oldTime);
    QCOMPARE(info.size(), qint64(original.size()));
    QCOMPARE(QFile::permissions(path), permissions);
}

void QuoteFileTest::closesFileAfterReading()
{
    // The file is held open only while it is read.
    QVERIFY(writeFile(filePath("closing.TXT"), "A\r***\rB\r"));
    // Counted before the loop, after the test file is written, so only descriptors opened by the
    // readers can change the count.
    const int before = openDescriptorCount();
    // Fifty rounds turn a leak of one descriptor per call into a change of at least 50.
    for (int round = 0; round < 50; ++round) {
        QCOMPARE(int(loadLineTable(QuotePath(filePath("closing.TXT"))).lineCount()), 3);
        // A 16-byte limit on /dev/zero stops the read with passedLimit set, so even a read cut
        // short must close the file.
        QVERIFY(readQuoteFile(QuotePath(QStringLiteral("/dev/zero")), 16).passedLimit);
    }
    // Any descriptor the readers left open would raise the count.
    QCOMPARE(openDescriptorCount(), before);
}

QTEST_GUILESS_MAIN(QuoteFileTest)
#include "tst_quotefile.moc"
