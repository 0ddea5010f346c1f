#pragma once
// The two words a terminal user tries first, answered on standard output
// without a window or a display: "--help" and "--version".

#include <QByteArray>

#include <optional>

namespace quoteshow {

// The command's name, which is also the application's name on the desktop.
inline constexpr char kCommandName[] = "quoteshow";

// The text to print when the whole argument text is exactly "--help" or
// "--version" and no file of that name is in the current directory; none
// otherwise, and the argument is a quote file's path as always.
std::optional<QByteArray> terminalAnswer(const QByteArray &argumentText);

} // namespace quoteshow
