// Reading the quote file on Windows: by its UTF-16 name, read whole within
// the same bound as on Linux, device and pipe names refused before they are
// opened, and the system's errors mapped onto the same codes as there.

#include "quotes/Failure.h"
#include "quotes/QuoteFileReader.h"
#include "quotes/SystemErrors_windows.h"
#include "tests/common/FailureCapture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace quoteshow;
using quoteshow::testing::failureRaisedBy;

namespace {

const QByteArray kQuotes("A quote.\r\n***\r\n");

// Reading `name` gives kQuotes.
void checkReadAsFile(const QString &name)
{
    QuoteFileBytes read;
    const auto failure = failureRaisedBy([&] { read = readQuoteFile(QuotePath(name)); });
    QVERIFY2(!failure, qPrintable(failure ? failure->errorDescription : QString()));
    QCOMPARE(read.bytes, kQuotes);
}

// Reading `name` is refused as an unavailable device.
void checkRefusedAsDevice(const QString &name)
{
    const auto failure = failureRaisedBy([&] { readQuoteFile(QuotePath(name)); });
    QVERIFY2(failure, "a device or a pipe must not be read");
    QCOMPARE(failure->errorCode, 68);
    QCOMPARE(failure->errorDescription, QStringLiteral("Device unavailable"));
}

} // namespace

class QuoteFileWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsWholeFile_data();
    void readsWholeFile();
    void readLimit_data();
    void readLimit();
    void openFailures_data();
    void openFailures();
    void devices_data();
    void devices();
    void servedPipes_data();
    void servedPipes();
    void filesInNamespaces_data();
    void filesInNamespaces();
    void heldWithoutSharing();
    void errorTable_data();
    void errorTable();

private:
    QString path(const QString &name) const { return dir_.filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
};

void QuoteFileWindowsTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
}

void QuoteFileWindowsTest::readsWholeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain name") << "Jokes.TXT" << QByteArray("One.\r\n***\r\nTwo.\r\n***\r\n");
    // Outside the system's 8-bit code page: only the UTF-16 name reaches it.
    QTest::newRow("name outside the code page")
        << QString::fromUtf8("Zitate \u05E9\u05DC\u05D5\u05DD \u20AC \U0001F600.txt") << QByteArray("Quote.\r\n***\r\n");
    QTest::newRow("blanks in the name") << "my  quotes .txt" << QByteArray("A\n***\n");
    QTest::newRow("empty file") << "empty.txt" << QByteArray();
    QTest::newRow("bytes of every value") << "bytes.bin" << [] {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        return all.repeated(300);
    }();
}

void QuoteFileWindowsTest::readsWholeFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    write(name, bytes);

    const QuoteFileBytes read = readQuoteFile(QuotePath(path(name)));
    QCOMPARE(read.bytes, bytes);
    QVERIFY(!read.passedLimit);
}

void QuoteFileWindowsTest::readLimit_data()
{
    QTest::addColumn<qsizetype>("fileBytes");
    QTest::addColumn<qsizetype>("limitBytes");
    QTest::addColumn<bool>("passedLimit");

    QTest::newRow("one byte under") << qsizetype(4095) << qsizetype(4096) << false;
    QTest::newRow("exactly the limit") << qsizetype(4096) << qsizetype(4096) << false;
    QTest::newRow("one byte over") << qsizetype(4097) << qsizetype(4096) << true;
    QTest::newRow("far over, read in pieces") << qsizetype(3 << 20) << qsizetype(1 << 20) << true;
}

void QuoteFileWindowsTest::readLimit()
{
    QFETCH(qsizetype, fileBytes);
    QFETCH(qsizetype, limitBytes);
    QFETCH(bool, passedLimit);
    QByteArray bytes(fileBytes, 'x');
    for (qsizetype i = 0; i < fileBytes; i += 97)
        bytes[i] = char('a' + i % 26);
    write(QStringLiteral("limit.txt"), bytes);

    const QuoteFileBytes read = readQuoteFile(QuotePath(path(QStringLiteral("limit.txt"))), limitBytes);
    QCOMPARE(read.passedLimit, passedLimit);
    QCOMPARE(read.bytes, bytes.first(std::min(fileBytes, limitBytes)));
}

void QuoteFileWindowsTest::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");

    QTest::newRow("missing file") << "missing.txt" << 53 << "File not found";
    QTest::newRow("missing folder") << "no such folder/Jokes.TXT" << 76 << "Path not found";
    QTest::newRow("a folder") << "folder" << 75 << "Path/File access error";
    // Typed in quotation marks: they stay part of the name, which they make invalid.
    QTest::newRow("name in quotation marks") << "\"Jokes.TXT\"" << 52 << "Bad file name or number";
    QTest::newRow("wildcard in the name") << "*.TXT" << 52 << "Bad file name or number";
}

void QuoteFileWindowsTest::openFailures()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, description);
    write(QStringLiteral("Jokes.TXT"), "A quote.\r\n***\r\n");

    const auto failure = failureRaisedBy([&] { readQuoteFile(QuotePath(path(name))); });
    QVERIFY(failure);
    QCOMPARE(failure->errorCode, code);
    QCOMPARE(failure->errorDescription, description);
}

void QuoteFileWindowsTest::devices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inFolder"); // the name taken within the test's folder
    QTest::addColumn<bool>("device");   // false: an ordinary file of that name, read

    // A serial port or the console waits for ever on opening or reading:
    // the system's device names are refused before anything is opened, in
    // any folder, in any case, with an extension, a colon or trailing blanks.
    QTest::newRow("COM1") << "COM1" << false << true;
    QTest::newRow("AUX") << "AUX" << false << true;
    QTest::newRow("CON") << "CON" << false << true;
    QTest::newRow("PRN") << "PRN" << false << true;
    QTest::newRow("LPT1") << "LPT1" << false << true;
    QTest::newRow("NUL") << "NUL" << false << true;
    QTest::newRow("CONIN$") << "CONIN$" << false << true;
    QTest::newRow("com9 in lower case") << "com9" << false << true;
    QTest::newRow("nul.txt in a folder") << "nul.txt" << true << true;
    QTest::newRow("aux with two extensions") << "Aux.tar.gz" << true << true;
    QTest::newRow("CON in a folder below") << "folder\\CON" << true << true;
    QTest::newRow("COM1 and a colon") << "COM1:" << false << true;
    QTest::newRow("lpt2 and trailing blanks") << "lpt2  .txt" << true << true;
    QTest::newRow("COM and superscript one") << QString::fromUtf8("COM¹") << false << true;
    QTest::newRow("device namespace COM1") << "\\\\.\\COM1" << false << true;
    QTest::newRow("device namespace with slashes") << "//./NUL" << false << true;
    // The namespaces that are taken literally reach devices too; so does a
    // drive named there without a folder, which is its volume.
    QTest::newRow("COM1 in the \\\\?\\ form") << "\\\\?\\COM1" << false << true;
    QTest::newRow("CON in the \\??\\ form") << "\\??\\CON" << false << true;
    QTest::newRow("GLOBALROOT device") << "\\\\?\\GLOBALROOT\\Device\\Null" << false << true;
    QTest::newRow("volume in the \\\\?\\ form") << "\\\\?\\C:" << false << true;
    // Another machine's pipes, by its share named pipe.
    QTest::newRow("pipe on a server") << "\\\\server\\pipe\\quotes" << false << true;
    QTest::newRow("pipe on a server, \\\\?\\UNC form") << "\\\\?\\UNC\\server\\PIPE\\quotes" << false << true;
    // Names that only look like them are files like any other.
    QTest::newRow("CONSOLE.txt") << "CONSOLE.txt" << true << false;
    QTest::newRow("COM10") << "COM10" << true << false;
    QTest::newRow("nul2.txt") << "nul2.txt" << true << false;
    QTest::newRow("LPT") << "LPT" << true << false;
    QTest::newRow("aux quotes.txt") << "aux quotes.txt" << true << false;
}

void QuoteFileWindowsTest::devices()
{
    QFETCH(QString, name);
    QFETCH(bool, inFolder);
    QFETCH(bool, device);
    if (device) {
        checkRefusedAsDevice(name);
        return;
    }
    write(name, kQuotes);
    checkReadAsFile(inFolder ? path(name) : name);
}

// A pipe's reader waits for as long as its server holds the pipe without
// writing: it is refused, in each namespace that reaches it, before it is
// opened (a wait here would end only at the test's time limit).
void QuoteFileWindowsTest::servedPipes_data()
{
    QTest::addColumn<QString>("namespacePrefix");

    QTest::newRow("\\\\.\\pipe\\") << "\\\\.\\pipe\\";
    QTest::newRow("\\\\?\\pipe\\") << "\\\\?\\pipe\\";
    QTest::newRow("\\??\\pipe\\") << "\\??\\pipe\\";
    QTest::newRow("\\\\?\\GLOBALROOT") << "\\\\?\\GLOBALROOT\\Device\\NamedPipe\\";
    QTest::newRow("\\??\\GLOBALROOT") << "\\??\\GLOBALROOT\\Device\\NamedPipe\\";
}

void QuoteFileWindowsTest::servedPipes()
{
    QFETCH(QString, namespacePrefix);
    const QString pipe = QStringLiteral("quoteshow-test-%1").arg(GetCurrentProcessId());
    const QString served = QStringLiteral("\\\\.\\pipe\\") + pipe;
    const HANDLE server = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(served.utf16()), PIPE_ACCESS_DUPLEX,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                                           nullptr);
    QVERIFY(server != INVALID_HANDLE_VALUE);
    const auto close = qScopeGuard([&] { CloseHandle(server); });

    checkRefusedAsDevice(namespacePrefix + pipe);
}

// The same namespaces naming a drive's folders reach files, read as any other.
void QuoteFileWindowsTest::filesInNamespaces_data()
{
    QTest::addColumn<QString>("namespacePrefix");

    QTest::newRow("\\\\?\\") << "\\\\?\\";
    QTest::newRow("\\??\\") << "\\??\\";
}

void QuoteFileWindowsTest::filesInNamespaces()
{
    QFETCH(QString, namespacePrefix);
    write(QStringLiteral("pipe"), kQuotes);
    checkReadAsFile(namespacePrefix + QDir::toNativeSeparators(path(QStringLiteral("pipe"))));
}

// Another program holding the file without sharing it: a sharing violation,
// which is 70 as a file without read permission is on Linux.
void QuoteFileWindowsTest::heldWithoutSharing()
{
    write(QStringLiteral("held.txt"), "A quote.\r\n***\r\n");
    const QString name = QDir::toNativeSeparators(path(QStringLiteral("held.txt")));
    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    const auto close = qScopeGuard([&] { CloseHandle(held); });

    const auto failure = failureRaisedBy([&] { readQuoteFile(QuotePath(path(QStringLiteral("held.txt")))); });
    QVERIFY(failure);
    QCOMPARE(failure->errorCode, 70);
    QCOMPARE(failure->errorDescription, QStringLiteral("Permission denied"));
}

// Errors a test cannot bring about on purpose, mapped all the same; the
// description is always the program's own, never the system's.
void QuoteFileWindowsTest::errorTable_data()
{
    QTest::addColumn<quint32>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");

    QTest::newRow("device not ready") << quint32(ERROR_NOT_READY) << 71 << "Disk not ready";
    QTest::newRow("not enough memory") << quint32(ERROR_NOT_ENOUGH_MEMORY) << 7 << "Out of memory";
    QTest::newRow("out of memory") << quint32(ERROR_OUTOFMEMORY) << 7 << "Out of memory";
    QTest::newRow("too many open files") << quint32(ERROR_TOO_MANY_OPEN_FILES) << 67 << "Too many files";
    QTest::newRow("lock violation") << quint32(ERROR_LOCK_VIOLATION) << 70 << "Permission denied";
    QTest::newRow("access denied to a file") << quint32(ERROR_ACCESS_DENIED) << 70 << "Permission denied";
    QTest::newRow("name too long") << quint32(ERROR_FILENAME_EXCED_RANGE) << 52 << "Bad file name or number";
    QTest::newRow("no such drive") << quint32(ERROR_INVALID_DRIVE) << 76 << "Path not found";
    QTest::newRow("any other: data error") << quint32(ERROR_CRC) << 75 << "Path/File access error";
    QTest::newRow("any other: disk full") << quint32(ERROR_DISK_FULL) << 75 << "Path/File access error";
}

void QuoteFileWindowsTest::errorTable()
{
    QFETCH(quint32, error);
    QFETCH(int, code);
    QFETCH(QString, description);

    write(QStringLiteral("Jokes.TXT"), "A quote.\r\n***\r\n");
    const Failure failure = failureForWindowsError(error, QuotePath(path(QStringLiteral("Jokes.TXT"))));
    QCOMPARE(failure.errorCode, code);
    QCOMPARE(failure.errorDescription, description);
}

QTEST_GUILESS_MAIN(QuoteFileWindowsTest)
#include "tst_quotefilewindows.moc"
