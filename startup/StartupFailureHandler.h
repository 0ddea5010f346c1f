#pragma once
// The program's one error handler: a failed start-up ends in one message box.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

namespace quoteshow {

// Shows the message in a FailureBox and waits for it; its caption is the
// product name.
void handleStartupFailure(const Failure &failure, const QuotePath &quotePath);

} // namespace quoteshow
