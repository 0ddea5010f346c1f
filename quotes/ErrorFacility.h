#pragma once
// The program's error codes and their descriptions: the only place either is
// written. System errors met on the quote file are mapped onto these codes,
// so a message never shows the system's own number or its (locale-dependent)
// text, and a system error can never pass for one of the program's checks.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

#include <QString>
#include <cstdint>

namespace quoteshow::ErrorCodes {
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
inline constexpr std::int32_t PathFileAccessError = 75;
inline constexpr std::int32_t PathNotFound = 76;
} // namespace quoteshow::ErrorCodes

namespace quoteshow {

// The fixed English description of one of the codes above.
QString ErrorDescriptionFor(std::int32_t errorCode);

// The Failure for a system error (errno) met while opening or reading `path`.
// A missing file is 53 only when its directory exists; otherwise 76.
Failure FailureForErrno(int err, const QuotePath &path);

} // namespace quoteshow
