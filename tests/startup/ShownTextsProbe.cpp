// Loaded into the built program with LD_PRELOAD by the process tests: once
// the program shows its window or its message box, writes what they say to
// the file named by QUOTESHOW_PROBE_REPORT and closes them, so that a test
// can read the header of the real program started the real way (its own
// command line, environment and locale).
//
// Report lines: "header<TAB>text", "quote<TAB>text" and "quote face<TAB>the
// family the quote is drawn in", or "message<TAB>text", UTF-8, with line
// breaks inside a text written as "\n".

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

void report(const QList<std::pair<QString, QString>> &lines)
{
    QFile report(qEnvironmentVariable("QUOTESHOW_PROBE_REPORT"));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    for (const auto &[kind, text] : lines) {
        QString escaped = text;
        escaped.replace(u'\n', QStringLiteral("\\n"));
        report.write((kind + u'\t' + escaped + u'\n').toUtf8());
    }
}

QString labelText(const QWidget *form, const char *name)
{
    const auto *label = form->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

// The quote band's text, as screen readers are given it.
QString quoteText(QWidget *band)
{
    const QAccessibleInterface *accessible = band ? QAccessible::queryAccessibleInterface(band) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(no Label1)");
}

// True once something shown was reported and closed.
bool reportShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            report({{QStringLiteral("message"), box->text()}});
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return true;
        }
        if (widget->objectName() == QLatin1String("Form1")) {
            auto *quote = widget->findChild<QWidget *>(QStringLiteral("Label1"));
            report({{QStringLiteral("header"), labelText(widget, "Label2")},
                    {QStringLiteral("quote"), quoteText(quote)},
                    {QStringLiteral("quote face"), quote ? QFontInfo(quote->font()).family() : QString()}});
            widget->close();
            return true;
        }
    }
    return false;
}

void watchForShownTexts()
{
    // Queued: the application is still being constructed here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto *poll = new QTimer(QCoreApplication::instance());
            QObject::connect(poll, &QTimer::timeout, poll, [poll] {
                if (reportShown())
                    poll->stop();
            });
            poll->start(20);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForShownTexts)
