/*
 * Shows a start-up failure in a modal FailureBox, captioned with the product name, and returns
 * once it is dismissed.
 */
#include "startup/StartupFailureHandler.h"

#include "resources/VersionInfo.h"
#include "startup/FailureBox.h"

namespace quoteshow {

void handleStartupFailure(const Failure &failure, const QuotePath &quotePath)
{
    FailureBox box(readVersionInfo().productName, failure, quotePath);
    box.exec();
}

} // namespace quoteshow
