#pragma once
// The words of the one message a failed start-up shows.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

#include <QString>

namespace quoteshow {

// "Error 53: The file <path> does not exist." for a missing file, the path
// as displayed and isolated, so that nothing in it turns the sentence
// around; otherwise "Error <code> <description> occurred."
QString failureMessage(const Failure &failure, const QuotePath &quotePath);

// The message as the box draws it: the same, but a path may break between
// any two of its characters, so that all of a long one shows in the box.
// With `keptNames` of 0 or more, a missing file's path keeps only that many
// of its names (isolatedPathKeeping); namesInMessage() says how many it has,
// 0 for a message without a path.
QString shownFailureMessage(const Failure &failure, const QuotePath &quotePath, qsizetype keptNames = -1);
qsizetype namesInMessage(const Failure &failure, const QuotePath &quotePath);

} // namespace quoteshow
