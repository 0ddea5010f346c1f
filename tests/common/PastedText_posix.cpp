/*
 * On POSIX systems the pasted text is Qt's clipboard text, with lines ending in bare line feeds.
 */
#include "tests/common/PastedText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quoteshow::testing {

const QString kPastedLineEnd = QStringLiteral("\n");

QString pastedText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace quoteshow::testing
