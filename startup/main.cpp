#include "resources/ProgramIcon.h"
#include "startup/ArgumentText.h"
#include "startup/Startup.h"
#include "startup/DisplayConnection.h"
#include "startup/TerminalOptions.h"

#include <QApplication>
#include <QScreen>

namespace {

// Ties the windows to the installed menu entry, so that docks and task bars
// show its name and icon: on Wayland through the app id, on X11 through
// WM_CLASS, which Qt takes from the application name. No display name is
// set: Qt would append it to the window title, which must stay exactly as
// the program builds it.
void setApplicationIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(QUOTESHOW_APP_ID));
    QApplication::setApplicationName(QString::fromLatin1(quoteshow::kCommandName));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QApplication::setWindowIcon(quoteshow::programIcon(screen ? screen->depth() : 32));
}

} // namespace

int main(int argc, char **argv)
{
    // Taken before Qt sees argv: a quote file may well be named "-style".
    const QByteArray argumentText = quoteshow::argumentText(argc, argv);
    if (const auto answer = quoteshow::terminalAnswer(argumentText))
        return quoteshow::giveTerminalAnswer(*answer, argv[0]);
    const auto application = quoteshow::openDisplay(argv[0]);
    setApplicationIdentity();
    return quoteshow::runProgram(argumentText);
}
