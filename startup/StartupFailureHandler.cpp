#include "startup/StartupFailureHandler.h"

#include "quotes/Failure.h"
#include "resources/VersionInfo.h"
#include "window/WindowTexts.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextBoundaryFinder>

namespace quoteshow {

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

QString missingFileMessage(const QString &shownPath)
{
    return QStringLiteral("Error 53: The file ") + shownPath + QStringLiteral(" does not exist.");
}

// True where a break between `before` and `after` would change how they are
// drawn: letters that join, or a virama that binds the next consonant.
bool bound(QChar before, QChar after)
{
    const bool joinsForward = before.joiningType() == QChar::Joining_Dual
                              || before.joiningType() == QChar::Joining_Causing
                              || before.joiningType() == QChar::Joining_Left;
    const bool joinsBack = after.joiningType() == QChar::Joining_Dual
                           || after.joiningType() == QChar::Joining_Causing
                           || after.joiningType() == QChar::Joining_Right;
    return (joinsForward && joinsBack) || before.combiningClass() == 9;
}

// `text` with a zero-width break opportunity between each two of its
// characters, so that a name longer than the box is wide still wraps
// within it and every character shows.
QString breakableAnywhere(const QString &text)
{
    QString breakable;
    breakable.reserve(text.size() * 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (start > 0 && !bound(text.at(start - 1), text.at(start)))
            breakable += kZeroWidthSpace;
        breakable += QStringView(text).sliced(start, end - start);
        start = end;
    }
    return breakable;
}

// The message box, but Ctrl+C copies the message as it reads, without the
// isolates and break opportunities that only shape how it is drawn.
class FailureBox : public QMessageBox {
public:
    FailureBox(const QString &caption, const QString &shownText, const QString &copiedText)
        : QMessageBox(QMessageBox::NoIcon, caption, shownText, QMessageBox::Ok), copiedText_(copiedText)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        // Laid out as Windows copies a message box.
        const QString rule = QStringLiteral("---------------------------\n");
        QString copied = rule + windowTitle() + u'\n' + rule + copiedText_ + u'\n' + rule;
        for (const QAbstractButton *button : buttons())
            copied += QString(button->text()).remove(u'&') + QStringLiteral("   ");
        copied += u'\n' + rule;
        QGuiApplication::clipboard()->setText(copied);
        event->accept();
    }

private:
    QString copiedText_;
};

QString withoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

} // namespace

QString failureMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.errorCode == ErrorCodes::FileNotFound)
        return missingFileMessage(isolatedPath(quotePath.displayText()));
    return QStringLiteral("Error ") + QString::number(failure.errorCode) + u' ' + failure.errorDescription
           + QStringLiteral(" occurred.");
}

QString shownFailureMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.errorCode == ErrorCodes::FileNotFound)
        return missingFileMessage(breakableAnywhere(isolatedPath(quotePath.displayText())));
    return failureMessage(failure, quotePath);
}

void handleStartupFailure(const Failure &failure, const QuotePath &quotePath)
{
    const QString message = failureMessage(failure, quotePath);
    FailureBox box(readVersionInfo().productName, shownFailureMessage(failure, quotePath), withoutIsolates(message));
    // A path such as "<b>x" is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Screen readers hear the message without the break opportunities.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(message);
    box.exec();
}

} // namespace quoteshow
