#include "startup/ArgumentText.h"
#include "startup/ArgumentText_windows.h"

#include <windows.h>

namespace quoteshow {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView withoutProgramName(QStringView commandLine)
{
    const qsizetype size = commandLine.size();
    qsizetype at = 0;
    bool quoted = false;
    for (; at < size && (quoted || !isBlank(commandLine[at])); ++at) {
        if (commandLine[at] == u'"')
            quoted = !quoted;
    }
    while (at < size && isBlank(commandLine[at]))
        ++at;
    return commandLine.sliced(at);
}

} // namespace

QString argumentTextOfCommandLine(QStringView commandLine)
{
    // cmd keeps the blank typed before a redirection or a pipe; no Windows
    // file name ends in a blank, so none at the end belongs to the path.
    QStringView rest = withoutProgramName(commandLine);
    while (!rest.isEmpty() && isBlank(rest.back()))
        rest.chop(1);
    if (rest.startsWith(u'"') && rest.endsWith(u'"') && rest.count(u'"') == 2)
        return rest.sliced(1, rest.size() - 2).toString();
    return rest.toString();
}

// argv has lost the quotation marks and the blanks between the words: the
// system's own copy of the line has them.
QByteArray argumentText(int, const char *const *)
{
    return argumentTextOfCommandLine(QStringView(GetCommandLineW())).toUtf8();
}

} // namespace quoteshow
