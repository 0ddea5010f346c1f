#pragma once
// How the system's errors on the quote file become the program's codes on
// Windows. The one place that knows Windows' error numbers.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

#include <cstdint>

namespace quoteshow {

// The Failure for the system's error (GetLastError()) met while opening or
// reading `path`. The system tells a missing folder from a missing file
// itself; a folder opened as a file is 75, as on Linux, though the system
// calls it access denied.
Failure failureForWindowsError(std::uint32_t error, const QuotePath &path);

[[noreturn]] void raiseFailureFromWindowsError(std::uint32_t error, const QuotePath &path);

} // namespace quoteshow
