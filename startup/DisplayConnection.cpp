#include "startup/DisplayConnection.h"

#include "startup/DisplayName.h"

#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace quoteshow {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_heldMessages;

[[noreturn]] void exitWithoutDisplay(const QString &reason)
{
    std::fprintf(stderr, "quoteshow: cannot open a display: %s\n", qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(1);
}

// Which display was tried: the variables that choose it, as they are set.
QString displayTried()
{
    QStringList tried;
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (qEnvironmentVariableIsSet(name))
            tried.append(QString::fromLatin1(name) + QStringLiteral("=") + qEnvironmentVariable(name));
    }
    return tried.isEmpty() ? QStringLiteral("no display variable set") : tried.join(QStringLiteral(", "));
}

// Qt reports a missing display as warnings followed by a fatal message. The
// platform's own warnings name the real cause and become the reason; the
// plugin loader's and the fatal message's advice (reinstalling, the list of
// plugins) fits no display that is merely missing, and is left out.
void holdMessagesWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        QStringList reasons;
        const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
        for (const HeldMessage &held : std::as_const(g_heldMessages)) {
            if (held.category != "qt.qpa.plugin") {
                reasons.append(held.text.simplified());
            } else if (held.text.startsWith(notFound)) {
                // A platform asked for by name that no plugin provides.
                const QString name = held.text.mid(notFound.size()).section(u'"', 0, 0);
                reasons.append(QStringLiteral("no Qt platform named \"") + name + QStringLiteral("\" is installed"));
            }
        }
        if (reasons.isEmpty())
            reasons.append(QStringLiteral("the window system refused the connection"));
        exitWithoutDisplay(displayTried() + QStringLiteral(": ") + reasons.join(QStringLiteral("; ")));
    }
    g_heldMessages.append({type, QByteArray(context.category), message});
}

} // namespace

std::unique_ptr<QApplication> openDisplay(char *programName)
{
    if (const QString reason = missingDisplayReason(); !reason.isEmpty()) {
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            exitWithoutDisplay(reason + QStringLiteral(" (QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM")
                               + u')');
        exitWithoutDisplay(reason);
    }

    // The window takes no text, so no input method is needed: without this Qt
    // would load and set up the compose-key plugin on every start.
    qputenv("QT_IM_MODULE", "none");

    // QApplication keeps referring to these for its whole life.
    static int qtArgc = 1;
    static char *qtArgv[2] = {nullptr, nullptr};
    qtArgv[0] = programName;
    g_previousHandler = qInstallMessageHandler(holdMessagesWhileConnecting);
    auto application = std::make_unique<QApplication>(qtArgc, qtArgv);
    qInstallMessageHandler(g_previousHandler);
    // Connected after all: what Qt said on the way is passed on unchanged.
    for (const HeldMessage &held : std::as_const(g_heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        if (g_previousHandler)
            g_previousHandler(held.type, context, held.text);
    }
    g_heldMessages.clear();
    return application;
}

} // namespace quoteshow
