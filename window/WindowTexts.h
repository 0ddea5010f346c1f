#pragma once
// The texts the quote window shows, built from plain values.

#include "resources/VersionInfo.h"

#include <QString>
#include <QStringList>

namespace quoteshow {

// A path as the program's sentences show it, isolated (U+2068 ... U+2069) so
// that nothing in it can reorder the words around it. A path of several
// names reads left to right in path order, each name isolated again in its
// own direction. `names` are the path's names between its slashes; an empty
// one (before a leading slash) gets no isolate of its own.
QString isolatedPath(const QString &path);
QString isolatedPathOfNames(const QStringList &names);

// "File: " + path + "  Quote #" + " " + number (the blank stands where a
// negative number's sign would), the path isolated.
QString headerText(const QString &quotePath, int chosenQuote);
// The same around a path already isolated, such as a shortened one.
QString headerTextAround(const QString &isolatedPath, int chosenQuote);

// Product name + "- " + description + ", Vers " + major.minor.revision + " by "
// + company name.
QString productTitle(const VersionInfo &versionInfo);

// The quote as the label shows it: every carriage return ends a line, so the
// one closing the last line adds no empty line below it.
QString quoteDisplayText(const QString &quoteText);

} // namespace quoteshow
