/*
 * Tells whether the argument text asks for help or for the version rather than naming a quote
 * file, and builds the answer.
 */
#include "startup/TerminalOptions.h"

#include "resources/VersionInfo.h"

namespace quoteshow {

std::optional<QByteArray> terminalAnswer(const QByteArray &argumentText)
{
    const bool help = asksForHelp(argumentText);
    const bool version = argumentText == "--version";
    // An existing entry of that name wins, so that it is read as a quote file.
    if ((!help && !version) || namesAnEntry(argumentText))
        return std::nullopt;
    if (help)
        return usageText();
    const VersionInfo info = readVersionInfo();
    // Major 1, minor 2 and revision 3 give "quoteshow 1.2.3" and a line feed.
    return QByteArray(kCommandName) + ' ' + QByteArray::number(info.major) + '.' + QByteArray::number(info.minor)
           + '.' + QByteArray::number(info.revision) + '\n';
}

} // namespace quoteshow
