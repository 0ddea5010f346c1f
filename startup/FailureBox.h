#pragma once
// The box a failed start-up ends in: the message with one OK button, always
// whole within the screen's available area. A message too tall for the
// screen at the box's width first widens the box, up to the screen's width;
// a missing file's path that is still too long loses whole names from its
// middle, keeping the file's own name and the end of the sentence.
// Ctrl+C copies, and screen readers hear, the whole message.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"
#include "startup/FittedBox.h"

class QLabel;

namespace quoteshow {

class FailureBox : public QDialog {
public:
    FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath);

    // Sizes and places the shown box within `availablePixels`, its frame
    // `framePixels` included.
    void fitWithin(const QRect &availablePixels, const QMargins &framePixels);

    QLabel *messageLabel() const { return label_; }
    QDialogButtonBox *buttons() const { return fitting_.buttons(); }

protected:
    bool event(QEvent *event) override { return fitting_.handled(*this, event, QDialog::event(event)); }
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!fitting_.copied(*this, event))
            QDialog::keyPressEvent(event);
    }

private:
    void sizeAsMessageBox();

    BoxFitting fitting_;
    Failure failure_;
    QuotePath quotePath_;
    QLabel *label_;
};

} // namespace quoteshow
