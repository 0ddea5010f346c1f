#include "quotes/ReadOnlyFile.h"

#include "quotes/SystemErrors.h"

#include <QString>

#include <algorithm>
#include <windows.h>

namespace quoteshow {

namespace {

HANDLE Handle(std::intptr_t native)
{
    return reinterpret_cast<HANDLE>(native);
}

} // namespace

// By the name's UTF-16 form, which reaches every name the system has;
// others may keep the file open for reading and writing meanwhile.
ReadOnlyFile::ReadOnlyFile(const QuotePath &path) : path_(path)
{
    const QString name = QString::fromUtf8(path.Bytes());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseFailureFromWindowsError(GetLastError(), path);
    native_ = reinterpret_cast<std::intptr_t>(handle);
}

ReadOnlyFile::~ReadOnlyFile()
{
    CloseHandle(Handle(native_));
}

qsizetype ReadOnlyFile::KnownSize() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(native_), &size) || size.QuadPart <= 0)
        return -1;
    return qsizetype(size.QuadPart);
}

qsizetype ReadOnlyFile::Read(char *into, qsizetype capacity)
{
    const DWORD wanted = DWORD(std::min<qsizetype>(capacity, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(Handle(native_), into, wanted, &got, nullptr))
        RaiseFailureFromWindowsError(GetLastError(), path_);
    return qsizetype(got);
}

} // namespace quoteshow
