#pragma once
// The words a user tries first, answered without a quote window: "--help"
// and "--version", and on Windows "/?" too. Linux answers on standard
// output; Windows in the console the program was started from, or in a
// message box when it has none (a program with windows has no console of
// its own).

#include <QByteArray>

#include <optional>

namespace quoteshow {

// The command's name, which is also the application's name on the desktop.
inline constexpr char kCommandName[] = "quoteshow";

// The text to give when the whole argument text is exactly one of these
// words and names no file; none otherwise, and the argument is a quote
// file's path as always.
std::optional<QByteArray> terminalAnswer(const QByteArray &argumentText);

// Gives the answer where the user asked; returns the exit status: 0, or 1
// when it could not be written. `programName` is what the application of a
// message box is given.
int giveTerminalAnswer(const QByteArray &answer, char *programName);

// What the usage text says of a quote file, the same on every system.
inline constexpr char kQuoteFileFormatText[] = R"(
A quote file is plain text (UTF-8, UTF-16 with its byte-order mark, or
Windows-1252) of at most 32,766 lines, each ending in CR, LF or CR LF.
Each quote is written on one or more lines and closed by a line that
begins with ***; text after the asterisks is ignored.
)";

// What differs per system (TerminalOptions_posix.cpp, _windows.cpp).
// Whether the argument text is one of the system's ways to ask for help.
bool asksForHelp(const QByteArray &argumentText);
// Whether an entry of that name exists, so that the text is a path after all.
bool namesAnEntry(const QByteArray &argumentText);
QByteArray usageText();

} // namespace quoteshow
