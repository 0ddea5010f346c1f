#pragma once
// The start-up sequence: settles the quote file, reads it, picks and
// assembles a quote, fills in the window and shows it. (In the program's
// original design this is the module COMMON and its routine Main.)

#include "quotes/LineTable.h"
#include "window/QuoteWindow.h"

#include <QByteArray>

#include <memory>

namespace quoteshow {

// The default quote file, looked for in the current directory.
inline constexpr char kDefaultQuotePath[] = "Jokes.TXT";

// Runs the start-up. Returns the shown window, which the caller keeps for the
// event loop; returns none after a failure, once its message was dismissed.
// Memory refused anywhere on the way is such a failure: "Out of memory".
// The file is read and decoded by `steps`.
std::unique_ptr<QuoteWindow> showQuoteWindow(const QByteArray &argumentText, const QuoteFileSteps &steps = {});

// showQuoteWindow, then the event loop while the window is open. Returns the
// exit status: 0 once the shown window was closed, 1 after a start-up
// failure, so that a script can tell a failed start from a good one.
int runProgram(const QByteArray &argumentText, const QuoteFileSteps &steps = {});

} // namespace quoteshow
