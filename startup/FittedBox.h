#pragma once
// What the failure box and the usage box share, held by each: a caption and
// one OK button, the default; the box whole within the screen's available
// area, fitted as it shows and again once a window manager frames it; and
// Ctrl+C, which copies the box as a Windows message box copies its own.
// A helper rather than a base, so that each box is one class of its own.

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QStringList>

class QDialogButtonBox;
class QKeyEvent;
class QPushButton;

namespace quoteshow {

// A box's text as Windows copies a message box on Ctrl+C: its title, its
// text and its buttons' texts, between rules.
QString copiedBoxText(const QString &title, const QString &text, const QStringList &buttonTexts);

// Moves `box`, of `boxSize` and its frame `framePixels` around it, to the
// centre of `availablePixels`, never past the area's top-left corner.
void centreWithin(QWidget &box, QSize boxSize, const QRect &availablePixels, const QMargins &framePixels);

class BoxFitting {
public:
    // Gives `box` its caption and the OK button box, for the box to place;
    // `copiedText` is what Ctrl+C copies as the box's text.
    BoxFitting(QDialog &box, const QString &caption, const QString &copiedText);

    QDialogButtonBox *buttons() const { return buttons_; }
    QPushButton *okButton() const { return ok_; }

    // Told by the box's fitWithin the frame it fits for.
    void fittingFor(const QMargins &framePixels)
    {
        fittedFrame_ = framePixels;
        fitted_ = true;
    }

    // Fits `box` within its screen's available area, its frame included.
    template <typename Box>
    static void fitToScreen(Box &box)
    {
        if (const QScreen *shownOn = box.screen())
            box.fitWithin(shownOn->availableGeometry(), frameOf(box));
    }

    // After `box` has handled `event`, and passing on whether it did: fits
    // the box again where a window manager has framed it since.
    template <typename Box>
    bool handled(Box &box, const QEvent *event, bool handledByBox) const
    {
        if (framedAnew(box, event))
            fitToScreen(box);
        return handledByBox;
    }

    // Copies the box on Ctrl+C; false for any other key.
    bool copied(const QDialog &box, QKeyEvent *event) const;

private:
    static QMargins frameOf(const QWidget &box);
    bool framedAnew(const QWidget &box, const QEvent *event) const;

    QString copiedText_;
    QDialogButtonBox *buttons_;
    QPushButton *ok_;
    QMargins fittedFrame_;
    bool fitted_ = false;
};

} // namespace quoteshow
