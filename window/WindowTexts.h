#pragma once
// The texts the quote window shows, built from plain values.

#include "resources/VersionInfo.h"

#include <QString>
#include <QStringList>

namespace quoteshow {

// The characters that separate a path's names on this system: "/", and on
// Windows "\\" as well.
QStringView pathSeparators();

// A path cut at its separators: separators.at(i) stands between names i and
// i + 1, so that the path is rebuilt exactly as it was written.
struct PathNames {
    QStringList names;
    QString separators;
};
PathNames splitPath(const QString &path, QStringView separatorSet = pathSeparators());

// `name` with its control and invisible format characters made visible, so
// that none of them can break a line, reorder or hide part of the name, or
// do anything a letter would not: C0 controls and DEL as their Control
// Pictures (U+2400-U+2421); C1 controls, the line and paragraph separators
// and every format character (directional marks, embeddings, overrides and
// isolates, zero-width characters, the byte order mark, tags) as U+FFFD.
// The zero-width non-joiner and joiner stay where their script spells with
// them: after a virama, the non-joiner between letters that would join, the
// joiner between two emoji.
// Only what is shown changes, never the path the file is opened by.
QString visibleName(const QString &name);

// A path as the program's sentences show it, isolated (U+2068 ... U+2069)
// where it holds anything that could reorder the words around it (a
// right-to-left letter, an Arabic digit, a direction mark). A path of several
// names reads left to right in path order, each name isolated again in its
// own direction and made visible. An empty name (before a leading
// separator) gets no isolate of its own. Without separators of their own,
// names are joined by "/".
QString isolatedPath(const QString &path, QStringView separatorSet = pathSeparators());
QString isolatedPathOfNames(const QStringList &names, QStringView separators = {});
// The path shortened in its middle at whole names: `kept` of them stay (at
// least the file's own), the smaller half from the path's start and the rest
// from its end, each with the separator written beside it, and "…" stands
// for the names left out; isolated as isolatedPathOfNames() does. A drive or
// share with the prefix that reaches it (\\?\C:, \\server\share) counts
// as one name and stays whole.
QString isolatedPathKeeping(const PathNames &path, qsizetype kept);

// "File: " + path + "  Quote #" + " " + number (the blank stands where a
// negative number's sign would), the path isolated.
QString headerText(const QString &quotePath, int chosenQuote, QStringView separatorSet = pathSeparators());
// The same around a path already isolated, such as a shortened one.
QString headerTextAround(const QString &isolatedPath, int chosenQuote);

// Product name + "- " + description + ", Vers " + major.minor.revision + " by "
// + company name.
QString productTitle(const VersionInfo &versionInfo);

// A line of the quote as the band shows it: a NUL shows as U+FFFD, since
// fonts draw it as they please (a box, or nothing) and no clipboard format
// carries it.
QString shownQuoteLine(const QString &line);

// The quote as copied: each of its lines (a blank one too) as the band shows
// it and ended by a line feed; nothing for a quote of no lines. Qt's Windows
// clipboard ends each line with CR LF as it hands the text over.
QString copiedQuoteText(const QStringList &lines);

} // namespace quoteshow
