// What a user reads when the quote file cannot be opened or read: every
// system error becomes one of the program's codes with its fixed English
// description, whatever the locale; no system number or text gets through,
// and no system error passes for one of the program's own checks (6, 9).
//
// Where the system can produce the error, the real file is opened in a child
// process (so that it can run as another user, with few descriptors, without
// a terminal or in another locale); where it cannot, the errno is handed in.
// The German locales are compiled for the test into a folder of its own
// (localedef, LOCPATH), so they need not be installed on the machine.

#include "quotes/Failure.h"
#include "quotes/SystemErrors.h"
#include "quotes/LineTable.h"
#include "text/FailureMessage.h"
#include "tests/common/FailureCapture.h"
#include "tests/common/Isolates.h"
#include "tests/common/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quoteshow;
using quoteshow::testing::writeFile;
using quoteshow::testing::withoutIsolates;

namespace {

enum class Setup {
    Injected,           // the errno is handed to the error facility
    Open,               // the file is opened and read
    OpenAsOtherUser,    // ... by a user without rights to it
    OpenWithFewFiles,   // ... with every descriptor allowed in use
    OpenWithoutTerminal // ... by a process that has no controlling terminal
};

// A row whose setup this machine cannot give is skipped; but where CI runs
// (CI=true, as .ci/run sets), the scripts give every setup, so there it fails.
#define SKIP_UNLESS_IN_CI(reason)                                                                                    \
    do {                                                                                                           \
        if (qEnvironmentVariable("CI") == u"true")                                                                 \
            QFAIL(reason);                                                                                         \
        QSKIP(reason);                                                                                             \
    } while (false)

// A child that cannot leave root's rights says so with this status.
constexpr int kCannotDropRights = 3;
// A child that cannot take on the locale it was given.
constexpr int kCannotSetLocale = 4;

QString messageForOpening(const QuotePath &path)
{
    const auto failure = testing::failureRaisedBy([&] { loadLineTable(path); });
    return failure ? failureMessage(*failure, path) : QStringLiteral("(the file was read without a failure)");
}

// The locales the rows below run in: name, source and character map.
struct GeneratedLocale {
    const char *name;
    const char *source;
    const char *charmap;
};
constexpr GeneratedLocale kLocales[] = {
    {"de_DE.UTF-8", "de_DE", "UTF-8"},
    {"de_DE.ISO-8859-1", "de_DE", "ISO-8859-1"},
};

// Everything below runs in the forked child, before it opens the file.
bool dropRootRights(uid_t uid, gid_t gid)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::geteuid() == uid;
}

bool useUpDescriptors()
{
    // Every descriptor below the lowest free one is in use; allowing no more
    // than those makes the next open fail.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowestFree < 0)
        return false;
    ::close(lowestFree);
    const rlimit limit{rlim_t(lowestFree), rlim_t(lowestFree)};
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

struct ChildResult {
    int status = -1;
    QString message;
};

} // namespace

Q_DECLARE_METATYPE(Setup)

class ErrorMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void messageForError_data();
    void messageForError();

private:
    ChildResult openInChild(const QuotePath &path, Setup setup, const QByteArray &locale);

    QTemporaryDir dir_;
    // Compiled locales, for LOCPATH; empty when localedef could not make them.
    QByteArray localePath_;
    QString localeProblem_;
    std::optional<passwd> otherUser_;
};

void ErrorMessagesTest::initTestCase()
{
    QVERIFY2(dir_.isValid(), qPrintable(dir_.errorString()));
    // Another user must be able to reach the files below, so that only their
    // own permissions stop it.
    const QByteArray dir = QFile::encodeName(dir_.path());
    QCOMPARE(::chmod(dir.constData(), 0755), 0);

    QVERIFY(writeFile(dir_.filePath("plain.TXT"), "A\r***\rB\r"));
    QVERIFY(writeFile(dir_.filePath("locked.TXT"), "A\r***\r"));
    QCOMPARE(::chmod(QFile::encodeName(dir_.filePath("locked.TXT")).constData(), 0), 0);
    QVERIFY(QDir(dir_.path()).mkdir("lockeddir"));
    QVERIFY(writeFile(dir_.filePath("lockeddir/Jokes.TXT"), "A\r***\r"));
    QCOMPARE(::chmod(QFile::encodeName(dir_.filePath("lockeddir")).constData(), 0), 0);
    // A directory named in Latin-1: "Spr" and 0xFC.
    QCOMPARE(::mkdir((dir + "/Spr\xFC").constData(), 0755), 0);

    const QByteArray socketPath = dir + "/socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(socketFd >= 0);
    QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(socketFd);

    if (::geteuid() == 0) {
        if (const passwd *nobody = ::getpwnam("nobody"))
            otherUser_ = *nobody;
    }

    // localedef comes with the C library; its sources and character maps
    // with Debian's "locales" package. -c writes a locale despite warnings.
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    QVERIFY(QDir(dir_.path()).mkdir("locales"));
    for (const GeneratedLocale &locale : kLocales) {
        if (localedef.isEmpty()) {
            localeProblem_ = QStringLiteral("no localedef on this system");
            break;
        }
        const QString output = dir_.filePath(QStringLiteral("locales/") + QString::fromLatin1(locale.name));
        QProcess compile;
        compile.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), QString::fromLatin1(locale.source),
                                  QStringLiteral("-f"), QString::fromLatin1(locale.charmap), output});
        compile.waitForFinished(60000);
        if (!QFile::exists(output + QStringLiteral("/LC_CTYPE"))) {
            localeProblem_ = QStringLiteral("localedef could not make %1 (install the locales package): %2")
                                 .arg(QString::fromLatin1(locale.name),
                                      QString::fromLocal8Bit(compile.readAllStandardError()).trimmed());
            break;
        }
    }
    if (localeProblem_.isEmpty())
        localePath_ = QFile::encodeName(dir_.filePath(QStringLiteral("locales")));
}

void ErrorMessagesTest::cleanupTestCase()
{
    // Lets the temporary directory remove its contents when not run as root;
    // it cannot remove a name that is not UTF-8 at all.
    ::chmod(QFile::encodeName(dir_.filePath("lockeddir")).constData(), 0700);
    ::rmdir((QFile::encodeName(dir_.path()) + "/Spr\xFC").constData());
}

ChildResult ErrorMessagesTest::openInChild(const QuotePath &path, Setup setup, const QByteArray &locale)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        bool ready = true;
        if (setup == Setup::OpenAsOtherUser && otherUser_)
            ready = dropRootRights(otherUser_->pw_uid, otherUser_->pw_gid);
        else if (setup == Setup::OpenWithFewFiles)
            ready = useUpDescriptors();
        else if (setup == Setup::OpenWithoutTerminal)
            ready = ::setsid() >= 0;
        if (!ready)
            ::_exit(kCannotDropRights);
        if (!locale.isEmpty()
            && (::setenv("LOCPATH", localePath_.constData(), 1) != 0
                || std::setlocale(LC_ALL, locale.constData()) == nullptr))
            ::_exit(kCannotSetLocale);
        const QByteArray message = messageForOpening(path).toUtf8();
        const bool written = ::write(pipeFds[1], message.constData(), size_t(message.size())) == message.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    ChildResult result;
    if (child < 0) {
        ::close(pipeFds[0]);
        return result;
    }
    QByteArray message;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0)
            message.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.message = QString::fromUtf8(message);
    return result;
}

void ErrorMessagesTest::messageForError_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("injectedErrno");
    // "{dir}" stands for the temporary directory in both.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("expected");

    const QString fffd(QChar(0xFFFD));
    auto opened = [](const char *name, Setup setup, const QByteArray &path, const QString &expected) {
        QTest::newRow(name) << setup << 0 << path << QByteArray() << expected;
    };
    auto injected = [](const char *name, int err, const QString &expected) {
        QTest::newRow(name) << Setup::Injected << err << QByteArray("{dir}/Jokes.TXT") << QByteArray() << expected;
    };

    opened("ENOENT: file missing", Setup::Open, "{dir}/Missing.TXT",
           "Error 53: The file {dir}/Missing.TXT does not exist.");
    opened("ENOENT: name with Latin-1 byte 0xFC, missing", Setup::Open, "{dir}/Spr\xFC" "che.txt",
           "Error 53: The file {dir}/Spr" + fffd + "che.txt does not exist.");
    // The directory is looked for by its bytes, not by the name shown.
    opened("ENOENT: in a directory named in Latin-1", Setup::Open, "{dir}/Spr\xFC/Jokes.TXT",
           "Error 53: The file {dir}/Spr" + fffd + "/Jokes.TXT does not exist.");
    opened("ENOENT: directory missing", Setup::Open, "{dir}/nodir/Jokes.TXT", "Error 76 Path not found occurred.");
    opened("ENOENT: directory chain missing", Setup::Open, "{dir}/a/b/c/Jokes.TXT",
           "Error 76 Path not found occurred.");
    opened("ENOTDIR: a file used as directory", Setup::Open, "{dir}/plain.TXT/Jokes.TXT",
           "Error 76 Path not found occurred.");
    opened("EISDIR: a directory", Setup::Open, "{dir}", "Error 75 Path/File access error occurred.");
    opened("EISDIR: a directory with trailing slash", Setup::Open, "{dir}/",
           "Error 75 Path/File access error occurred.");
    opened("EACCES: file of mode 000", Setup::OpenAsOtherUser, "{dir}/locked.TXT",
           "Error 70 Permission denied occurred.");
    opened("EACCES: directory of mode 000", Setup::OpenAsOtherUser, "{dir}/lockeddir/Jokes.TXT",
           "Error 70 Permission denied occurred.");
    opened("ENAMETOOLONG: 300-byte name", Setup::Open, "{dir}/" + QByteArray(300, 'a'),
           "Error 52 Bad file name or number occurred.");
    // ENXIO is 6 on Linux, the number of the program's Overflow.
    opened("ENXIO: a socket", Setup::Open, "{dir}/socket", "Error 68 Device unavailable occurred.");
    opened("ENXIO: /dev/tty without a terminal", Setup::OpenWithoutTerminal, "/dev/tty",
           "Error 68 Device unavailable occurred.");
    opened("EMFILE: descriptors used up", Setup::OpenWithFewFiles, "{dir}/plain.TXT",
           "Error 67 Too many files occurred.");
    // The same words in every locale, and no mojibake in a Latin-1 one.
    for (const GeneratedLocale &locale : kLocales) {
        QTest::addRow("ENXIO: a socket, locale %s", locale.name)
            << Setup::Open << 0 << QByteArray("{dir}/socket") << QByteArray(locale.name)
            << QStringLiteral("Error 68 Device unavailable occurred.");
        QTest::addRow("ENOENT: directory missing, locale %s", locale.name)
            << Setup::Open << 0 << QByteArray("{dir}/nodir/Jokes.TXT") << QByteArray(locale.name)
            << QStringLiteral("Error 76 Path not found occurred.");
    }

    // A missing file whose "directory" is a plain file is no missing file.
    QTest::newRow("ENOENT: directory part is a file")
        << Setup::Injected << ENOENT << QByteArray("{dir}/plain.TXT/Jokes.TXT") << QByteArray()
        << QStringLiteral("Error 76 Path not found occurred.");
    injected("EPERM", EPERM, "Error 70 Permission denied occurred.");
    injected("EIO", EIO, "Error 57 Device I/O error occurred.");
    injected("ENODEV", ENODEV, "Error 68 Device unavailable occurred.");
    injected("ENFILE", ENFILE, "Error 67 Too many files occurred.");
    injected("ENOMEM", ENOMEM, "Error 7 Out of memory occurred.");
    injected("EILSEQ", EILSEQ, "Error 52 Bad file name or number occurred.");
    // Errors of no code of their own, among them numbers the program uses.
    injected("E2BIG (7) is not Out of memory", E2BIG, "Error 75 Path/File access error occurred.");
    injected("EBADF (9) is not Subscript out of range", EBADF, "Error 75 Path/File access error occurred.");
    injected("EBADR (53) is not a missing file", EBADR, "Error 75 Path/File access error occurred.");
    injected("ENOSPC, unknown to the table", ENOSPC, "Error 75 Path/File access error occurred.");
}

void ErrorMessagesTest::messageForError()
{
    QFETCH(Setup, setup);
    QFETCH(int, injectedErrno);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, locale);
    QFETCH(QString, expected);

    const QByteArray dir = QFile::encodeName(dir_.path());
    const QuotePath quotePath(path.replace("{dir}", dir));
    expected.replace(QStringLiteral("{dir}"), dir_.path());

    if (setup == Setup::Injected) {
        QCOMPARE(withoutIsolates(failureMessage(failureForErrno(injectedErrno, quotePath), quotePath)), expected);
        return;
    }
    if (!locale.isEmpty() && localePath_.isEmpty())
        SKIP_UNLESS_IN_CI(qPrintable(localeProblem_));
    if (setup == Setup::OpenAsOtherUser && ::geteuid() == 0 && !otherUser_)
        SKIP_UNLESS_IN_CI("running as root and there is no user \"nobody\" to open the file as");
    if (setup == Setup::OpenWithoutTerminal && !QFile::exists(QFile::decodeName(path)))
        SKIP_UNLESS_IN_CI("this system has no /dev/tty");
    // Not root: mode 000 keeps the owner out as well, no other user needed.

    const ChildResult result = openInChild(quotePath, setup, locale);
    if (result.status == kCannotDropRights)
        SKIP_UNLESS_IN_CI("the child could not take on the setup (another user or a descriptor limit)");
    QVERIFY2(result.status != kCannotSetLocale, "the child could not take on the locale made for it");
    QCOMPARE(result.status, 0);
    QCOMPARE(withoutIsolates(result.message), expected);
}

QTEST_GUILESS_MAIN(ErrorMessagesTest)
#include "tst_errormessages.moc"
