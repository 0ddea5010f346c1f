#include "startup/Startup.h"

#include "quotes/AssembleQuote.h"
#include "quotes/ChooseQuote.h"
#include "quotes/LineTable.h"
#include "startup/StartupFailureHandler.h"

#include <QApplication>

#include <new>

namespace quoteshow {

namespace {

// The file is opened by the argument text's bytes, unchanged.
QuotePath SettleQuotePath(const QByteArray &argumentText)
{
    return QuotePath(argumentText.isEmpty() ? QByteArray(kDefaultQuotePath) : argumentText);
}

} // namespace

std::unique_ptr<QuoteWindow> ShowQuoteWindow(const QByteArray &argumentText, const QuoteFileSteps &steps)
{
    QuotePath quotePath;
    std::unique_ptr<QuoteWindow> form;
    try {
        quotePath = SettleQuotePath(argumentText);
        const LineTable lineTable = LoadLineTable(quotePath, steps);
        const int chosenQuote = ChooseQuote(lineTable.SeparatorCount);
        // First use of the window: it comes into being here, hidden.
        form = std::make_unique<QuoteWindow>();
        form->SetHeaderText(quotePath.DisplayText(), chosenQuote);
        const QString quoteText = AssembleQuote(lineTable, chosenQuote);
        form->SetWindowTitle();
        form->SetQuoteText(quoteText);
        form->ArrangeWindow();
        form->ShowWindow();
        return form;
    } catch (const Failure &failure) {
        // The hidden window must not outlive a failed start-up.
        form.reset();
        StartupFailureHandler(failure, quotePath);
        return nullptr;
    } catch (const std::bad_alloc &) {
        // Unwinding has freed what the failed step held (the file's bytes,
        // its text); the message box needs little beyond that.
        form.reset();
        StartupFailureHandler(Failure{ErrorCodes::OutOfMemory, ErrorDescriptionFor(ErrorCodes::OutOfMemory)},
                              quotePath);
        return nullptr;
    }
}

int RunProgram(const QByteArray &argumentText, const QuoteFileSteps &steps)
{
    const std::unique_ptr<QuoteWindow> form = ShowQuoteWindow(argumentText, steps);
    if (!form)
        return 1;
    return QApplication::exec();
}

} // namespace quoteshow
