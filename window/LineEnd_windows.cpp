#include "window/WindowTexts.h"

namespace quoteshow {

// As Notepad and every edit control end a line.
QStringView platformLineEnd()
{
    return u"\r\n";
}

} // namespace quoteshow
