/*
 * Builds the header line shown above a quote and the window's title by joining plain values.
 * headerText isolates the path with the given separators and hands it to headerTextAround, which
 * callers holding an already isolated path use directly.
 */
#include "text/HeaderText.h"

namespace quoteshow {

QString headerTextAround(const QString &isolatedPath, int chosenQuote)
{
    // A negative number's own minus sign takes the blank's place, so 7 gives "Quote # 7" and -1
    // gives "Quote #-1".
    const QString number = chosenQuote < 0 ? QString::number(chosenQuote)
                                           : u' ' + QString::number(chosenQuote);
    return QStringLiteral("File: ") + isolatedPath + QStringLiteral("  Quote #") + number;
}

QString headerText(const QString &quotePath, int chosenQuote, QStringView separatorSet)
{
    return headerTextAround(isolatedPath(quotePath, separatorSet), chosenQuote);
}

QString productTitle(const VersionInfo &versionInfo)
{
    return versionInfo.productName + QStringLiteral("- ") + versionInfo.fileDescription + QStringLiteral(", Vers ")
           + QString::number(versionInfo.major) + u'.' + QString::number(versionInfo.minor) + u'.'
           + QString::number(versionInfo.revision) + QStringLiteral(" by ") + versionInfo.companyName;
}

} // namespace quoteshow
