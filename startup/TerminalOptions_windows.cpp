#include "startup/TerminalOptions.h"

#include "resources/VersionInfo.h"
#include "startup/DisplayConnection.h"
#include "startup/UsageBox.h"

#include <QFileInfo>
#include <QString>

#include <windows.h>

namespace quoteshow {

namespace {

constexpr char kUsageBefore[] = R"(Usage: quoteshow.exe [FILE]
Shows one quote, chosen at random from a quote file, in a small window.
Without FILE it reads Jokes.TXT in the current folder. Everything after
the program's name is taken as one path, blanks included; a path in
quotation marks, as Explorer passes a file, is read without them.
)";

constexpr char kUsageAfter[] = R"(
A sample quote file comes with the program: Jokes.TXT beside quoteshow.exe,
in the folder the zip was unpacked to or the program installed to (by
default %LOCALAPPDATA%\Programs\QuoteShow).

Exit status: 0 when the quote was shown and its window closed; 1 when it
could not be shown (a message box said why).

quoteshow.exe --version gives the program's version, and /? or --help this
text. There are no other options; a file really named --help or --version
is read as a quote file.
)";

bool isGiven(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A console takes the text in its own characters, whatever its code page.
bool writeAll(HANDLE handle, const QByteArray &text)
{
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const QString wide = QString::fromUtf8(text);
        return WriteConsoleW(handle, wide.utf16(), DWORD(wide.size()), &written, nullptr)
               && written == DWORD(wide.size());
    }
    return WriteFile(handle, text.constData(), DWORD(text.size()), &written, nullptr) && written == DWORD(text.size());
}

// A program with windows started at a prompt is given no output; it
// borrows the prompt's console for the answer.
std::optional<bool> writeToParentConsole(const QByteArray &text)
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return std::nullopt;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    const bool written = console != INVALID_HANDLE_VALUE && writeAll(console, text);
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    FreeConsole();
    return written;
}

} // namespace

bool asksForHelp(const QByteArray &argumentText)
{
    return argumentText == "--help" || argumentText == "/?";
}

// A Windows name never holds "?", so "/?" is always the question.
bool namesAnEntry(const QByteArray &argumentText)
{
    return argumentText != "/?" && QFileInfo::exists(QString::fromUtf8(argumentText));
}

QByteArray usageText()
{
    return QByteArray(kUsageBefore) + kQuoteFileFormatText + kUsageAfter;
}

int giveTerminalAnswer(const QByteArray &answer, char *programName)
{
    QByteArray text = answer;
    text.replace("\n", "\r\n");
    // Output the caller redirected, else the console it ran the program in.
    // A console handle passed on to a program with windows may not take text
    // from it until it attaches to that console.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isGiven(output) && writeAll(output, text))
        return 0;
    if (const std::optional<bool> written = writeToParentConsole(text))
        return *written ? 0 : 1;
    if (isGiven(output))
        return 1;

    const auto application = openDisplay(programName);
    UsageBox box(readVersionInfo().productName, QString::fromUtf8(answer));
    box.exec();
    return 0;
}

} // namespace quoteshow
