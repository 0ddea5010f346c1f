/*
 * Turns a system error met on the quote file into one of the program's own codes and a Failure
 * that carries that code's fixed description. FailureForErrno first maps errno through
 * CodeForErrno. For a missing file, CodeForErrno asks the file system whether the path's directory
 * exists. The description then comes from a local table, searched entry by entry.
 */
#include "quotes/ErrorFacility.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace quoteshow {
namespace {

struct KnownError {
    std::int32_t code;
    const char *description;
};

constexpr std::array kKnownErrors{
    KnownError{ErrorCodes::Overflow, "Overflow"},
    KnownError{ErrorCodes::OutOfMemory, "Out of memory"},
    KnownError{ErrorCodes::SubscriptOutOfRange, "Subscript out of range"},
    KnownError{ErrorCodes::BadFileNameOrNumber, "Bad file name or number"},
    KnownError{ErrorCodes::FileNotFound, "File not found"},
    KnownError{ErrorCodes::DeviceIoError, "Device I/O error"},
    KnownError{ErrorCodes::TooManyFiles, "Too many files"},
    KnownError{ErrorCodes::DeviceUnavailable, "Device unavailable"},
    KnownError{ErrorCodes::PermissionDenied, "Permission denied"},
    KnownError{ErrorCodes::PathFileAccessError, "Path/File access error"},
    KnownError{ErrorCodes::PathNotFound, "Path not found"},
};

// The directory part of a path as the system reads it: up to the last slash.
QByteArray ContainingDirectory(const QByteArray &path)
{
    // For example, "a/b/quotes.txt" gives "a/b", and a bare "quotes.txt" gives "." for the working
    // directory; a slash at index 0 gives "/", since cutting there would leave an empty path.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.first(slash);
}

bool ContainingDirectoryExists(const QuotePath &path)
{
    struct stat info {};
    // A failed stat and a name that exists but is not a directory both count as absent, which
    // turns ENOENT into PathNotFound.
    return ::stat(ContainingDirectory(path.Bytes()).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int32_t CodeForErrno(int err, const QuotePath &path)
{
    switch (err) {
    case ENOENT:
        // ENOENT alone cannot tell a missing file from a missing directory, so the directory is
        // checked: present gives 53, absent 76.
        return ContainingDirectoryExists(path) ? ErrorCodes::FileNotFound : ErrorCodes::PathNotFound;
    case ENOTDIR:
        return ErrorCodes::PathNotFound;
    case EACCES:
    case EPERM:
        return ErrorCodes::PermissionDenied;
    case ENAMETOOLONG:
    case EILSEQ:
        return ErrorCodes::BadFileNameOrNumber;
    case EIO:
        return ErrorCodes::DeviceIoError;
    case ENXIO:
    case ENODEV:
        return ErrorCodes::DeviceUnavailable;
    case EMFILE:
    case ENFILE:
        return ErrorCodes::TooManyFiles;
    case ENOMEM:
        return ErrorCodes::OutOfMemory;
    // EISDIR and any errno not listed above fall to the general access error.
    case EISDIR:
    default:
        return ErrorCodes::PathFileAccessError;
    }
}

} // namespace

QString ErrorDescriptionFor(std::int32_t errorCode)
{
    for (const KnownError &known : kKnownErrors) {
        if (known.code == errorCode)
            return QString::fromLatin1(known.description);
    }
    // Every code raised is in the table; this only keeps a message readable.
    return QStringLiteral("Unknown error");
}

Failure FailureForErrno(int err, const QuotePath &path)
{
    const std::int32_t code = CodeForErrno(err, path);
    return Failure{code, ErrorDescriptionFor(code)};
}

} // namespace quoteshow
