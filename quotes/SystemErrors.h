#pragma once
// How the system's errors on the quote file become the program's codes. The
// one place that knows the system's error numbers.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

#include <cstdint>

namespace quoteshow {

// The Failure for a system error (errno) met while opening or reading `path`.
// A missing file is 53 only when its directory exists; otherwise 76.
Failure failureForErrno(int err, const QuotePath &path);

[[noreturn]] void raiseFailureFromErrno(int err, const QuotePath &path);

// Windows: the same for the system's error (GetLastError()). The system
// tells a missing folder from a missing file itself; a folder opened as a
// file is 75, as on Linux, though the system calls it access denied.
Failure failureForWindowsError(std::uint32_t error, const QuotePath &path);

[[noreturn]] void raiseFailureFromWindowsError(std::uint32_t error, const QuotePath &path);

} // namespace quoteshow
