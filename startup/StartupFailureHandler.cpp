#include "startup/StartupFailureHandler.h"

#include "quotes/Failure.h"
#include "resources/VersionInfo.h"
#include "window/WindowTexts.h"

#include <QMessageBox>

namespace quoteshow {

QString failureMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.errorCode == ErrorCodes::FileNotFound)
        return QStringLiteral("Error 53: The file ") + isolatedPath(quotePath.displayText())
               + QStringLiteral(" does not exist.");
    return QStringLiteral("Error ") + QString::number(failure.errorCode) + u' ' + failure.errorDescription
           + QStringLiteral(" occurred.");
}

void handleStartupFailure(const Failure &failure, const QuotePath &quotePath)
{
    QMessageBox box(QMessageBox::NoIcon, readVersionInfo().productName,
                    failureMessage(failure, quotePath), QMessageBox::Ok);
    // A path such as "<b>x" is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quoteshow
