#pragma once
// How the system's errors (errno) on the quote file become the program's
// codes. The one place that knows errno's numbers; SystemErrors_windows.h is
// Windows' counterpart.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

namespace quoteshow {

// The Failure for a system error (errno) met while opening or reading `path`.
// A missing file is 53 only when its directory exists; otherwise 76.
Failure failureForErrno(int err, const QuotePath &path);

[[noreturn]] void raiseFailureFromErrno(int err, const QuotePath &path);

} // namespace quoteshow
