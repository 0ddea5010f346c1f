#pragma once
// The header above the quote: the file and the quote's number, centred and
// wrapped in its box. A path too long for the box shows shortened; the whole
// header is the label's accessible name and, once first asked for, its
// tooltip.

#include "window/HeaderFit.h"

#include <QLabel>
#include <QRect>
#include <QString>

namespace quoteshow {

class HeaderLabel : public QLabel {
    Q_OBJECT

public:
    // The header of quote `chosenQuote` of the file shown as `quotePath`,
    // in a box `storedHeightPixels` tall unless a fit needs more.
    HeaderLabel(const QString &quotePath, int chosenQuote, int storedHeightPixels, QWidget *parent = nullptr);

    // The header fitted to a box `widthPixels` wide and of the stored
    // height; the last fit is kept, so asking again for its width is free.
    const FittedHeader &fittedTo(int widthPixels) const;
    // Shows `fitted` at `box`'s place and width, as tall as the fit.
    void showFitted(const QRect &box, const FittedHeader &fitted);

protected:
    // The tooltip is built when it is first asked for.
    bool event(QEvent *event) override;

private:
    QString quotePath_;
    int chosenQuote_;
    int storedHeightPixels_;
    QString wholeText_;
    mutable FittedHeader fit_;
    mutable int fitWidth_ = -1;
};

} // namespace quoteshow
