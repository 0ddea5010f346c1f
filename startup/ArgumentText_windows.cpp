#include "startup/ArgumentText.h"

#include <windows.h>

namespace quoteshow {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString commandLineTail(QStringView commandLine)
{
    const qsizetype size = commandLine.size();
    qsizetype at = 0;
    if (size > 0 && commandLine[0] == u'"') {
        const qsizetype closing = commandLine.indexOf(u'"', 1);
        at = closing < 0 ? size : closing + 1;
    } else {
        while (at < size && !isBlank(commandLine[at]))
            ++at;
    }
    while (at < size && isBlank(commandLine[at]))
        ++at;
    return commandLine.sliced(at).toString();
}

// argv has lost the quotation marks and the blanks between the words: the
// system's own copy of the line has them.
QByteArray argumentText(int, const char *const *)
{
    return commandLineTail(QStringView(GetCommandLineW())).toUtf8();
}

} // namespace quoteshow
