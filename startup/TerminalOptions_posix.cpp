/*
 * On POSIX systems only "--help" asks for help, and the usage text is joined from its
 * system-specific opening, the shared format text and its closing. Answers go to standard output,
 * so no message box is needed.
 */
#include "startup/TerminalOptions.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace quoteshow {

namespace {

constexpr char kUsageBefore[] = R"(Usage: quoteshow [FILE]
Shows one quote, chosen at random from a quote file, in a small window.
Without FILE it reads Jokes.TXT in the current directory. Everything after
the program's name is taken as one path, blanks included.
)";

constexpr char kUsageAfter[] = R"(
A sample quote file comes with the program: share/quoteshow/Jokes.TXT under
the prefix it was installed to, such as /usr/share/quoteshow/Jokes.TXT.

Exit status: 0 when the quote was shown and its window closed; 1 when it
could not be shown (a message box said why) or no display could be opened.

quoteshow --version prints the program's version. There are no other
options; a file really named --help or --version is read as a quote file.
)";

} // namespace

bool asksForHelp(const QByteArray &argumentText)
{
    return argumentText == "--help";
}

// An entry of that name, even a link to nothing, is what the user meant.
bool namesAnEntry(const QByteArray &argumentText)
{
    const QFileInfo entry(QString::fromLocal8Bit(argumentText));
    // exists() follows a link, so a link to nothing would count as absent without isSymLink().
    return entry.exists() || entry.isSymLink();
}

QByteArray usageText()
{
    return QByteArray(kUsageBefore) + kQuoteFileFormatText + kUsageAfter;
}

// The program name goes unused here because no message box is opened.
int giveTerminalAnswer(const QByteArray &answer, char *)
{
    // The answer counts as written only when every byte went out and the flush succeeded; either
    // failure gives exit status 1.
    const bool written = std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size());
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace quoteshow
