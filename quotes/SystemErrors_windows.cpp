/*
 * Turns a Windows error met on the quote file into a Failure. codeForWindowsError first checks
 * whether an access-denied path is a folder, then looks the error up in kMappedErrors.
 * failureForWindowsError pairs the code with its description, and raiseFailureFromWindowsError
 * throws it.
 */
#include "quotes/SystemErrors_windows.h"

#include <QString>

#include <array>
#include <windows.h>

namespace quoteshow {
namespace {

struct MappedError {
    DWORD error;
    std::int32_t code;
};

// The same case gives the same code as on Linux; every other error is 75.
constexpr std::array kMappedErrors{
    MappedError{ERROR_FILE_NOT_FOUND, ErrorCodes::FileNotFound},
    MappedError{ERROR_PATH_NOT_FOUND, ErrorCodes::PathNotFound},
    MappedError{ERROR_INVALID_DRIVE, ErrorCodes::PathNotFound},
    MappedError{ERROR_ACCESS_DENIED, ErrorCodes::PermissionDenied},
    MappedError{ERROR_SHARING_VIOLATION, ErrorCodes::PermissionDenied},
    MappedError{ERROR_LOCK_VIOLATION, ErrorCodes::PermissionDenied},
    MappedError{ERROR_INVALID_NAME, ErrorCodes::BadFileNameOrNumber},
    MappedError{ERROR_BAD_PATHNAME, ErrorCodes::BadFileNameOrNumber},
    MappedError{ERROR_FILENAME_EXCED_RANGE, ErrorCodes::BadFileNameOrNumber},
    MappedError{ERROR_NOT_READY, ErrorCodes::DiskNotReady},
    MappedError{ERROR_NOT_ENOUGH_MEMORY, ErrorCodes::OutOfMemory},
    MappedError{ERROR_OUTOFMEMORY, ErrorCodes::OutOfMemory},
    MappedError{ERROR_TOO_MANY_OPEN_FILES, ErrorCodes::TooManyFiles},
};

// The path's bytes are read as UTF-8 and widened for the wide-character call; a path whose
// attributes cannot be read counts as no folder.
bool isFolder(const QuotePath &path)
{
    const QString name = QString::fromUtf8(path.bytes());
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(name.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int32_t codeForWindowsError(DWORD error, const QuotePath &path)
{
    // Checked before the table, which maps this error to PermissionDenied; a folder whose
    // attributes cannot be read still gets PermissionDenied.
    if (error == ERROR_ACCESS_DENIED && isFolder(path))
        return ErrorCodes::PathFileAccessError;
    // A linear search in which the first matching entry wins; an error absent from the table falls
    // through to PathFileAccessError.
    for (const MappedError &mapped : kMappedErrors) {
        if (mapped.error == error)
            return mapped.code;
    }
    return ErrorCodes::PathFileAccessError;
}

} // namespace

Failure failureForWindowsError(std::uint32_t error, const QuotePath &path)
{
    const std::int32_t code = codeForWindowsError(error, path);
    return Failure{code, errorDescriptionFor(code)};
}

void raiseFailureFromWindowsError(std::uint32_t error, const QuotePath &path)
{
    throw failureForWindowsError(error, path);
}

} // namespace quoteshow
