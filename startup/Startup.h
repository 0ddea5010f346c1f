#pragma once
// The start-up sequence: settles the quote file, reads it, picks and
// assembles a quote, fills in the window and shows it.

#include "window/QuoteWindow.h"

#include <QByteArray>

#include <memory>

namespace quoteshow {

// The default quote file, looked for in the current directory.
inline constexpr char kDefaultQuotePath[] = "Jokes.TXT";

// Runs the start-up. Returns the shown window, which the caller keeps for the
// event loop; returns none after a failure, once its message was dismissed.
// Memory refused anywhere on the way is such a failure: "Out of memory".
std::unique_ptr<QuoteWindow> showQuoteWindow(const QByteArray &argumentText);

// showQuoteWindow, then the event loop while the window is open. Returns the
// exit status: 0 once the shown window was closed, 1 after a start-up
// failure, so that a script can tell a failed start from a good one.
int runProgram(const QByteArray &argumentText);

} // namespace quoteshow
