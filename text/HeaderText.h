#pragma once
// The header above the quote and the window's title, built from plain values.

#include "resources/VersionInfo.h"
#include "text/PathText.h"

#include <QString>
#include <QStringView>

namespace quoteshow {

// "File: " + path + "  Quote #" + " " + number (the blank stands where a
// negative number's sign would), the path isolated.
QString headerText(const QString &quotePath, int chosenQuote, QStringView separatorSet = pathSeparators());
// The same around a path already isolated, such as a shortened one.
QString headerTextAround(const QString &isolatedPath, int chosenQuote);

// Product name + "- " + description + ", Vers " + major.minor.revision + " by "
// + company name.
QString productTitle(const VersionInfo &versionInfo);

} // namespace quoteshow
