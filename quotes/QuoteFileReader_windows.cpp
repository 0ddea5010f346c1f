#include "quotes/QuoteFileReader.h"

#include "quotes/SystemErrors.h"

#include <QString>

#include <algorithm>
#include <windows.h>

namespace quoteshow {
namespace {

class ReadOnlyFile {
public:
    // By the name's UTF-16 form, which reaches every name the system has;
    // others may keep the file open for reading and writing meanwhile.
    explicit ReadOnlyFile(const QuotePath &path)
    {
        const QString name = QString::fromUtf8(path.Bytes());
        handle_ = CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            RaiseFailureFromWindowsError(GetLastError(), path);
    }
    ~ReadOnlyFile() { CloseHandle(handle_); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

qsizetype InitialCapacity(HANDLE handle, qsizetype limitBytes)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size) || size.QuadPart <= 0)
        return 64 * 1024;
    return qsizetype(std::min<LONGLONG>(size.QuadPart, LONGLONG(limitBytes)) + 1);
}

} // namespace

QuoteFileBytes ReadQuoteFile(const QuotePath &quotePath, qsizetype limitBytes)
{
    ReadOnlyFile file(quotePath);
    QuoteFileBytes result;
    QByteArray &bytes = result.bytes;
    // One byte past the limit tells a file of exactly the limit from a longer one.
    bytes.resize(InitialCapacity(file.handle(), limitBytes));
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, limitBytes + 1));
        const DWORD wanted = DWORD(std::min<qsizetype>(bytes.size() - used, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file.handle(), bytes.data() + used, wanted, &got, nullptr))
            RaiseFailureFromWindowsError(GetLastError(), quotePath);
        if (got == 0)
            break;
        used += got;
        if (used > limitBytes) {
            used = limitBytes;
            result.passedLimit = true;
            break;
        }
    }
    bytes.resize(used);
    return result;
}

} // namespace quoteshow
