#pragma once
// The one error type of the program and its table of codes: every step that
// fails raises a Failure, and start-up catches it once and reports it. The
// codes and their descriptions are written only here; system errors are
// mapped onto them (SystemErrors.h), so a message never shows the system's
// own number or its (locale-dependent) text.

#include <QString>
#include <cstdint>

namespace quoteshow {

struct Failure {
    std::int32_t errorCode = 0;
    QString errorDescription;
};

namespace ErrorCodes {
// Raised only by the program's own checks.
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
// Raised by the program's checks and for system errors alike.
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t BadFileNameOrNumber = 52;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t DeviceIoError = 57;
inline constexpr std::int32_t TooManyFiles = 67;
inline constexpr std::int32_t DeviceUnavailable = 68;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t DiskNotReady = 71;
inline constexpr std::int32_t PathFileAccessError = 75;
inline constexpr std::int32_t PathNotFound = 76;
} // namespace ErrorCodes

// The fixed English description of one of the codes above.
QString errorDescriptionFor(std::int32_t errorCode);

// Raises the Failure for `errorCode` with its description from the table.
[[noreturn]] void raiseFailure(std::int32_t errorCode);

} // namespace quoteshow
