#pragma once
// The argument text read from a command line as Windows keeps it.

#include <QString>
#include <QStringView>

namespace quoteshow {

// What follows the program's name, with the blanks between the two left out.
// The name is read as Windows reads it: quoted parts and the characters
// outside quotation marks up to the first blank or tab are all the name.
// The rest stays exactly as typed, except that blanks and tabs at its end
// are left out (cmd passes the one typed before `>` or `|`), and then a rest
// that starts and ends with a quotation mark and holds no other is the text
// between the two: a Windows name never holds one, and Explorer quotes every
// file it passes.
QString argumentTextOfCommandLine(QStringView commandLine);

} // namespace quoteshow
