#pragma once
// The box a failed start-up ends in: the message with one OK button, always
// whole within the screen's available area. A message too tall for the
// screen at the box's width first widens the box, up to the screen's width;
// a missing file's path that is still too long loses whole names from its
// middle, keeping the file's own name and the end of the sentence.
// Ctrl+C copies, and screen readers hear, the whole message.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"

#include <QMargins>
#include <QMessageBox>
#include <QRect>
#include <QStringList>

class QAbstractButton;
class QLabel;

namespace quoteshow {

// A box's text as Windows copies a message box on Ctrl+C: its title, its
// text and its buttons' texts, between rules.
QString copiedBoxText(const QString &title, const QString &text, const QStringList &buttonTexts);

// Moves `box`, of `boxSize` and its frame `framePixels` around it, to the
// centre of `availablePixels`, never past the area's top-left corner.
void centreWithin(QWidget &box, QSize boxSize, const QRect &availablePixels, const QMargins &framePixels);

// Whether `event` tells that a window manager has framed `box` since it was
// fitted within `fittedFrame`: it is to be fitted again.
bool framedAnew(const QWidget &box, const QEvent &event, const QMargins &fittedFrame);

// Puts the box's caption, `text` and its buttons' texts on the clipboard
// (copiedBoxText).
void copyBox(const QWidget &box, const QString &text, const QList<QAbstractButton *> &buttons);

// A QMessageBox rather than a QDialog of a label and buttons: Windows' style
// draws a message box's white text panel and grey button panel, and spaces
// it, only for a QMessageBox.
class FailureBox : public QMessageBox {
public:
    FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath);

    // Sizes and places the shown box within `availablePixels`, its frame
    // `framePixels` included.
    void fitWithin(const QRect &availablePixels, const QMargins &framePixels);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToScreen();
    QLabel *messageLabel() const;

    Failure failure_;
    QuotePath quotePath_;
    QString copiedText_;
    QMargins fittedFrame_;
    bool fitted_ = false;
};

} // namespace quoteshow
