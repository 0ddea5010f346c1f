#pragma once
// The command line's argument text as one string: everything after the
// program's name. It is kept as the bytes the file is opened by: on Linux
// the shell has split the line already, so the words are joined again with
// single blanks (quotation marks that reach the program stay), and a name
// need not be valid UTF-8; on Windows it is the rest of the line exactly as
// typed, quotation marks and blanks included, as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quoteshow {

QByteArray argumentText(int argc, const char *const *argv);

// Windows: what follows the program's name in a command line as the system
// keeps it, with the blanks that separate the two left out. The name ends at
// its closing quotation mark when it starts with one, else at the first blank.
QString commandLineTail(QStringView commandLine);

} // namespace quoteshow
