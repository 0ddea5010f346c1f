#include "quotes/ReadOnlyFile.h"

#include "quotes/SystemErrors_windows.h"

#include <QString>

#include <algorithm>
#include <windows.h>

namespace quoteshow {

namespace {

HANDLE handle(std::intptr_t native)
{
    return reinterpret_cast<HANDLE>(native);
}

} // namespace

// By the name's UTF-16 form, which reaches every name the system has;
// others may keep the file open for reading and writing meanwhile.
ReadOnlyFile::ReadOnlyFile(const QuotePath &path) : path_(path)
{
    const QString name = QString::fromUtf8(path.bytes());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        raiseFailureFromWindowsError(GetLastError(), path);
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

qsizetype ReadOnlyFile::read(char *into, qsizetype capacity)
{
    const DWORD wanted = DWORD(std::min<qsizetype>(capacity, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(handle(native_), into, wanted, &got, nullptr))
        raiseFailureFromWindowsError(GetLastError(), path_);
    return qsizetype(got);
}

} // namespace quoteshow
