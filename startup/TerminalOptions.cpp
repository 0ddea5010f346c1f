#include "startup/TerminalOptions.h"

#include "resources/VersionInfo.h"

#include <QFileInfo>
#include <QString>

namespace quoteshow {

namespace {

constexpr char kUsage[] = R"(Usage: quoteshow [FILE]
Shows one quote, chosen at random from a quote file, in a small window.
Without FILE it reads Jokes.TXT in the current directory. Everything after
the program's name is taken as one path, blanks included.

A quote file is plain text, UTF-8 or Windows-1252, of at most 32,766 lines.
Each quote is written on one or more lines and closed by a line that
begins with ***; text after the asterisks is ignored.

A sample quote file comes with the program: share/quoteshow/Jokes.TXT under
the prefix it was installed to, such as /usr/share/quoteshow/Jokes.TXT.

Exit status: 0 when the quote was shown and its window closed; 1 when it
could not be shown (a message box said why) or no display could be opened.

quoteshow --version prints the program's version. There are no other
options; a file really named --help or --version is read as a quote file.
)";

// An entry of that name, even a link to nothing, is what the user meant.
bool namesAnEntryHere(const QByteArray &argumentText)
{
    const QFileInfo entry(QString::fromLocal8Bit(argumentText));
    return entry.exists() || entry.isSymLink();
}

} // namespace

std::optional<QByteArray> terminalAnswer(const QByteArray &argumentText)
{
    const bool help = argumentText == "--help";
    const bool version = argumentText == "--version";
    if ((!help && !version) || namesAnEntryHere(argumentText))
        return std::nullopt;
    if (help)
        return QByteArray(kUsage);
    const VersionInfo info = readVersionInfo();
    return QByteArray(kCommandName) + ' ' + QByteArray::number(info.major) + '.' + QByteArray::number(info.minor)
           + '.' + QByteArray::number(info.revision) + '\n';
}

} // namespace quoteshow
