#pragma once
// The command line's argument text as one string: everything after the
// program's name. It is kept as the bytes the file is opened by: on Linux
// the shell has split the line already, so the words are joined again with
// single blanks (quotation marks that reach the program stay), and a name
// need not be valid UTF-8; on Windows it is the rest of the line as typed,
// blanks included but for those at its end, as UTF-8, and a path in one pair
// of quotation marks (as Explorer passes every file) comes without them.

#include <QByteArray>

namespace quoteshow {

QByteArray argumentText(int argc, const char *const *argv);

} // namespace quoteshow
