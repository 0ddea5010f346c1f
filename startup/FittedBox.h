#pragma once
// What the failure box and the usage box share: a dialog of one text and one
// OK button, always whole within the screen's available area. It is fitted
// as it shows and again once a window manager frames it; Ctrl+C copies it as
// a Windows message box copies its own.

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QStringList>

class QDialogButtonBox;
class QPushButton;

namespace quoteshow {

// A box's text as Windows copies a message box on Ctrl+C: its title, its
// text and its buttons' texts, between rules.
QString copiedBoxText(const QString &title, const QString &text, const QStringList &buttonTexts);

// Moves `box`, of `boxSize` and its frame `framePixels` around it, to the
// centre of `availablePixels`, never past the area's top-left corner.
void centreWithin(QWidget &box, QSize boxSize, const QRect &availablePixels, const QMargins &framePixels);

class FittedBox : public QDialog {
public:
    // Sizes and places the shown box within `availablePixels`, its frame
    // `framePixels` included.
    void fitWithin(const QRect &availablePixels, const QMargins &framePixels);

    QDialogButtonBox *buttons() const { return buttons_; }
    QPushButton *okButton() const { return ok_; }

protected:
    // `copiedText` is what Ctrl+C copies as the box's text. The buttons,
    // OK the default, are the subclass's to place.
    FittedBox(const QString &caption, const QString &copiedText, Qt::WindowFlags flags = {});

    // Sizes the box for the room given; here it keeps its size and is only
    // centred.
    virtual void fit(const QRect &availablePixels, const QMargins &framePixels);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToScreen();

    QString copiedText_;
    QDialogButtonBox *buttons_;
    QPushButton *ok_;
    QMargins fittedFrame_;
    bool fitted_ = false;
};

} // namespace quoteshow
