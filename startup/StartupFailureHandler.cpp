#include "startup/StartupFailureHandler.h"

#include "quotes/Failure.h"
#include "resources/VersionInfo.h"
#include "window/WindowTexts.h"

#include <QMessageBox>

namespace quoteshow {

QString FailureMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.ErrorCode == ErrorCodes::FileNotFound)
        return QStringLiteral("Error 53: The file ") + IsolatedPath(quotePath.DisplayText())
               + QStringLiteral(" does not exist.");
    return QStringLiteral("Error ") + QString::number(failure.ErrorCode) + u' ' + failure.ErrorDescription
           + QStringLiteral(" occurred.");
}

void StartupFailureHandler(const Failure &failure, const QuotePath &quotePath)
{
    QMessageBox box(QMessageBox::NoIcon, ReadVersionInfo().ProductName,
                    FailureMessage(failure, quotePath), QMessageBox::Ok);
    // A path such as "<b>x" is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quoteshow
