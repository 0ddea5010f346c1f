/*
 * Holds the program's table of error codes with their English descriptions, and raises a Failure
 * built from one of them. raiseFailure looks the description up through errorDescriptionFor, a
 * linear search of the table, so the code and the text it throws come from the same entry.
 */
#include "quotes/Failure.h"

#include <array>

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
    KnownError{ErrorCodes::DiskNotReady, "Disk not ready"},
    KnownError{ErrorCodes::PathFileAccessError, "Path/File access error"},
    KnownError{ErrorCodes::PathNotFound, "Path not found"},
};

} // namespace

QString errorDescriptionFor(std::int32_t errorCode)
{
    for (const KnownError &known : kKnownErrors) {
        if (known.code == errorCode)
            return QString::fromLatin1(known.description);
    }
    // Every code raised is in the table; this only keeps a message readable.
    return QStringLiteral("Unknown error");
}

void raiseFailure(std::int32_t errorCode)
{
    // Thrown by value with its description already filled in, so a catcher needs no table of its
    // own.
    throw Failure{errorCode, errorDescriptionFor(errorCode)};
}

} // namespace quoteshow
