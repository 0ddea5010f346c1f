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

// Qt reports a missing display as warnings followed by a fatal message; the
// warnings name the real cause, so they are held back and become the reason.
void holdMessagesWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        QStringList reasons;
        for (const HeldMessage &held : std::as_const(g_heldMessages))
            reasons.append(held.text);
        reasons.append(message.section(u'\n', 0, 0));
        exitWithoutDisplay(reasons.join(QStringLiteral("; ")));
    }
    g_heldMessages.append({type, QByteArray(context.category), message});
}

} // namespace

std::unique_ptr<QApplication> openDisplay(char *programName)
{
    if (const QString reason = missingDisplayReason(); !reason.isEmpty())
        exitWithoutDisplay(reason);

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
