#pragma once
// How the system's errors on the quote file become the program's codes. The
// one place that knows the system's error numbers.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

namespace quoteshow {

// The Failure for a system error (errno) met while opening or reading `path`.
// A missing file is 53 only when its directory exists; otherwise 76.
Failure FailureForErrno(int err, const QuotePath &path);

[[noreturn]] void RaiseFailureFromErrno(int err, const QuotePath &path);

} // namespace quoteshow
