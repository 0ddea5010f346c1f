#pragma once
// The clipboard's text as another program pasting it gets it: on Windows the
// CF_UNICODETEXT text itself, whose lines end in CR LF, where Qt's own
// QClipboard::text() hands back bare line feeds again.

#include <QString>

namespace quoteshow::testing {

QString pastedText();

// How the pasted text ends each line.
extern const QString kPastedLineEnd;

} // namespace quoteshow::testing
