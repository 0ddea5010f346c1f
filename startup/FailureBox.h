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

class FailureBox : public FittedBox {
public:
    FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath);

    QLabel *messageLabel() const { return label_; }

protected:
    void fit(const QRect &availablePixels, const QMargins &framePixels) override;
    void showEvent(QShowEvent *event) override;

private:
    void sizeAsMessageBox();

    Failure failure_;
    QuotePath quotePath_;
    QLabel *label_;
};

} // namespace quoteshow
