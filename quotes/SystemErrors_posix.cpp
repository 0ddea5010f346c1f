/*
 * Turns an errno met on the quote file into a Failure. codeForErrno picks the program's code and
 * asks the file system whether the path's directory exists, but only for ENOENT. failureForErrno
 * pairs that code with its description, and raiseFailureFromErrno throws the result.
 */
#include "quotes/SystemErrors.h"

#include <cerrno>
#include <sys/stat.h>

namespace quoteshow {
namespace {

// The directory part of a path as the system reads it: up to the last slash.
QByteArray containingDirectory(const QByteArray &path)
{
    // For "notes/q.txt" the slash is at 5, giving "notes"; a path without a slash lies in the
    // current directory, and one with its only slash at 0 lies in the root.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.first(slash);
}

bool containingDirectoryExists(const QuotePath &path)
{
    struct stat info {};
    return ::stat(containingDirectory(path.bytes()).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int32_t codeForErrno(int err, const QuotePath &path)
{
    switch (err) {
    case ENOENT:
        // A missing directory along the path also gives ENOENT, so stat is what tells a missing
        // file from a missing path.
        return containingDirectoryExists(path) ? ErrorCodes::FileNotFound : ErrorCodes::PathNotFound;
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
    // A directory opened as a file and any errno not listed here both become PathFileAccessError.
    case EISDIR:
    default:
        return ErrorCodes::PathFileAccessError;
    }
}

} // namespace

Failure failureForErrno(int err, const QuotePath &path)
{
    const std::int32_t code = codeForErrno(err, path);
    return Failure{code, errorDescriptionFor(code)};
}

void raiseFailureFromErrno(int err, const QuotePath &path)
{
    throw failureForErrno(err, path);
}

} // namespace quoteshow
