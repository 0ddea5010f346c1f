/*
 * Reads CF_UNICODETEXT straight from the Windows clipboard, keeping its CR LF line ends.
 */
#include "tests/common/PastedText.h"

#include <windows.h>

namespace quoteshow::testing {

const QString kPastedLineEnd = QStringLiteral("\r\n");

QString pastedText()
{
    // A clipboard that cannot be opened yields a message text instead of its contents.
    if (!OpenClipboard(nullptr))
        return QStringLiteral("(the clipboard could not be opened)");
    QString text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = QString::fromWCharArray(units);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace quoteshow::testing
