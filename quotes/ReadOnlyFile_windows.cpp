#include "quotes/ReadOnlyFile.h"

#include "quotes/Failure.h"
#include "quotes/SystemErrors_windows.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <windows.h>

namespace quoteshow {

namespace {

HANDLE handle(std::intptr_t native)
{
    return reinterpret_cast<HANDLE>(native);
}

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// What a path reaches by its form alone: through one of the system's own
// namespaces a device or a pipe, or a file system's files, where no name is
// a device; otherwise it is left to the names below.
enum class PathForm { Ordinary, Files, Device };

// Every \\.\ path names a device. A \\?\ or \??\ path names a drive's
// (X:\), a volume's (Volume{...}) or a network share's (UNC\server\share)
// files, and otherwise a device or the pipes (COM1, pipe\, GLOBALROOT\...).
// A share named pipe is another machine's pipes (\\server\pipe\name).
PathForm formOf(QStringView path)
{
    QList<QStringView> names;
    for (qsizetype start = 0, at = 0; at <= path.size(); ++at) {
        if (at == path.size() || isSeparator(path[at])) {
            names.append(path.sliced(start, at - start));
            start = at + 1;
        }
    }
    auto sharesPipes = [&](qsizetype server) {
        return names.size() > server + 2 && names[server + 1].compare(u"pipe", Qt::CaseInsensitive) == 0;
    };
    const bool twoSeparators = names.size() > 3 && names[0].isEmpty() && names[1].isEmpty();
    qsizetype root = 0;
    if (twoSeparators && names[2] == u".")
        return PathForm::Device;
    if (twoSeparators && names[2] == u"?")
        root = 3;
    else if (names.size() > 2 && names[0].isEmpty() && names[1] == u"??")
        root = 2;
    else
        return twoSeparators && sharesPipes(2) ? PathForm::Device : PathForm::Ordinary;

    // A drive or a volume without a folder after it is the volume itself.
    const QStringView name = names[root];
    const bool inFolder = names.size() > root + 1;
    const bool drive = name.size() == 2 && name[1] == u':' && name[0].isLetter();
    if (drive || name.startsWith(u"Volume{", Qt::CaseInsensitive))
        return inFolder ? PathForm::Files : PathForm::Device;
    if (name.compare(u"UNC", Qt::CaseInsensitive) == 0)
        return sharesPipes(root + 1) ? PathForm::Device : PathForm::Files;
    return PathForm::Device;
}

// Whether the system reads `name` as one of its devices or pipes. A serial
// port or the console can make opening or reading it wait for ever, and a
// pipe's reader waits on its server, so such a name is refused before it is
// opened. Besides the forms above, the rule is the system's own for the
// names it keeps in every folder (CON, PRN, AUX, NUL, COM1-9, LPT1-9, the
// last two with the superscript digits too; CONIN$ and CONOUT$): the last
// name of the path up to its first dot or colon, blanks at its end dropped,
// in any case.
bool namesDevice(QStringView name)
{
    switch (formOf(name)) {
    case PathForm::Device:
        return true;
    case PathForm::Files:
        return false;
    case PathForm::Ordinary:
        break;
    }
    qsizetype start = name.size();
    while (start > 0 && !isSeparator(name[start - 1]))
        --start;
    if (start == 0 && name.size() >= 2 && name[1] == u':')
        start = 2;
    QStringView base = name.sliced(start);
    qsizetype stop = 0;
    while (stop < base.size() && base[stop] != u'.' && base[stop] != u':')
        ++stop;
    base = base.first(stop);
    while (!base.isEmpty() && base.back() == u' ')
        base.chop(1);

    for (const char16_t *device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"}) {
        if (base.compare(QStringView(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    if (base.size() != 4)
        return false;
    const QStringView prefix = base.first(3);
    const char16_t digit = base[3].unicode();
    const bool portDigit = (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2'
                           || digit == u'\u00B3';
    return portDigit
           && (prefix.compare(u"COM", Qt::CaseInsensitive) == 0 || prefix.compare(u"LPT", Qt::CaseInsensitive) == 0);
}

} // namespace

// By the name's UTF-16 form, which reaches every name the system has;
// others may keep the file open for reading and writing meanwhile.
ReadOnlyFile::ReadOnlyFile(const QuotePath &path) : path_(path)
{
    const QString name = QString::fromUtf8(path.bytes());
    if (namesDevice(name))
        raiseFailure(ErrorCodes::DeviceUnavailable);
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        raiseFailureFromWindowsError(GetLastError(), path);
    // A character device or a pipe reached by another name is refused all
    // the same, before anything is read from it.
    if (const DWORD type = GetFileType(handle); type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        CloseHandle(handle);
        raiseFailure(ErrorCodes::DeviceUnavailable);
    }
    native_ = reinterpret_cast<std::intptr_t>(handle);
}

ReadOnlyFile::~ReadOnlyFile()
{
    CloseHandle(handle(native_));
}

qsizetype ReadOnlyFile::knownSize() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle(native_), &size) || size.QuadPart <= 0)
        return -1;
    return qsizetype(size.QuadPart);
}

bool ReadOnlyFile::readsAgain() const
{
    return GetFileType(handle(native_)) == FILE_TYPE_DISK && knownSize() > 0;
}

qsizetype ReadOnlyFile::readAt(qint64 offset, char *into, qsizetype capacity)
{
    qsizetype done = 0;
    while (done < capacity) {
        OVERLAPPED at{};
        at.Offset = DWORD(quint64(offset + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + done) >> 32);
        const DWORD wanted = DWORD(std::min<qsizetype>(capacity - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(handle(native_), into + done, wanted, &got, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            raiseFailureFromWindowsError(error, path_);
        }
        if (got == 0)
            break;
        done += qsizetype(got);
    }
    return done;
}

qsizetype ReadOnlyFile::read(char *into, qsizetype capacity)
{
    const DWORD wanted = DWORD(std::min<qsizetype>(capacity, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(handle(native_), into, wanted, &got, nullptr))
        raiseFailureFromWindowsError(GetLastError(), path_);
    return qsizetype(got);
}

} // namespace quoteshow
