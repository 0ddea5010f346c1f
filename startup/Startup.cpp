#include "startup/Startup.h"

#include "quotes/AssembleQuote.h"
#include "quotes/ChooseQuote.h"
#include "quotes/Failure.h"
#include "quotes/LineTable.h"
#include "resources/VersionInfo.h"
#include "startup/StartupFailureHandler.h"
#include "text/HeaderText.h"
#include "text/QuoteBounds.h"

#include <QApplication>

#include <new>

namespace quoteshow {

namespace {

// The file is opened by the argument text's bytes, unchanged.
QuotePath settleQuotePath(const QByteArray &argumentText)
{
    return QuotePath(argumentText.isEmpty() ? QByteArray(kDefaultQuotePath) : argumentText);
}

} // namespace

std::unique_ptr<QuoteWindow> showQuoteWindow(const QByteArray &argumentText)
{
    QuotePath quotePath;
    std::unique_ptr<QuoteWindow> form;
    try {
        quotePath = settleQuotePath(argumentText);
        const LineTable lineTable = loadLineTable(quotePath);
        const int chosenQuote = chooseQuote(lineTable.separatorCount());
        const Quote quote = assembleQuote(lineTable, chosenQuote, kMostQuoteFileBytes);
        const QString title = productTitle(readVersionInfo());
        // The window comes into being here, hidden and arranged.
        form = std::make_unique<QuoteWindow>(quotePath.displayText(), quote, title);
        if (!form->isArranged())
            raiseFailure(ErrorCodes::Overflow);
        form->show();
        return form;
    } catch (const Failure &failure) {
        // The hidden window must not outlive a failed start-up.
        form.reset();
        handleStartupFailure(failure, quotePath);
        return nullptr;
    } catch (const std::bad_alloc &) {
        // Unwinding has freed what the failed step held (the file's bytes,
        // its text); the message box needs little beyond that.
        form.reset();
        handleStartupFailure(Failure{ErrorCodes::OutOfMemory, errorDescriptionFor(ErrorCodes::OutOfMemory)},
                              quotePath);
        return nullptr;
    }
}

int runProgram(const QByteArray &argumentText)
{
    const std::unique_ptr<QuoteWindow> form = showQuoteWindow(argumentText);
    if (!form)
        return 1;
    return QApplication::exec();
}

} // namespace quoteshow
