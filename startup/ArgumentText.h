#pragma once
// The command line's argument text as one string: everything after the
// program's name. The shell has split it already, so the words are joined
// again with single blanks; quotation marks that reach the program stay.
// It is kept as the bytes the system gave: a file name need not be valid
// UTF-8, and only those very bytes open it.

#include <QByteArray>

namespace quoteshow {

QByteArray ArgumentText(int argc, const char *const *argv);

} // namespace quoteshow
