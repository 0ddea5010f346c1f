#pragma once
// The box the usage (or the version) is shown in when the program has no
// console to write it to: the text with one OK button, always whole within the screen's
// available area, as the failure box is. The text is as wide as its longest
// line where the screen allows, wraps at word boundaries where it does not,
// and scrolls where it is taller than the screen; OK stays below it, on the
// screen. Ctrl+C copies the whole text as a message box copies its own.

#include <QDialog>
#include <QMargins>
#include <QRect>

class QDialogButtonBox;
class QLabel;
class QScrollArea;

namespace quoteshow {

class UsageBox : public QDialog {
public:
    UsageBox(const QString &caption, const QString &text);

    // Sizes and places the shown box within `availablePixels`, its frame
    // `framePixels` included.
    void fitWithin(const QRect &availablePixels, const QMargins &framePixels);

    QLabel *textLabel() const { return label_; }
    QScrollArea *scrollArea() const { return scrollArea_; }
    QDialogButtonBox *buttons() const { return buttons_; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToScreen();

    QString text_;
    QLabel *label_;
    QScrollArea *scrollArea_;
    QDialogButtonBox *buttons_;
    QMargins fittedFrame_;
    bool fitted_ = false;
};

} // namespace quoteshow
