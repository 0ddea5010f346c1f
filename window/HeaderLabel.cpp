#include "window/HeaderLabel.h"

#include "window/ScreenOf.h"
#include "text/HeaderText.h"

#include <QEvent>
#include <QMargins>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace quoteshow {

namespace {

// Between the tooltip and each side of the screen.
constexpr int kToolTipScreenMarginPixels = 24;

// Tooltips guess rich text as QLabel's AutoText does; a header that looks
// like markup is escaped so that it still shows literally, its line breaks
// kept as breaks within the one paragraph.
QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QString html = text.toHtmlEscaped();
    html.replace(QChar(QChar::LineSeparator), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + html + QStringLiteral("</p>");
}

} // namespace

HeaderLabel::HeaderLabel(const QString &quotePath, int chosenQuote, int storedHeightPixels, QWidget *parent)
    : QLabel(parent),
      quotePath_(quotePath),
      chosenQuote_(chosenQuote),
      storedHeightPixels_(storedHeightPixels),
      wholeText_(headerText(quotePath, chosenQuote))
{
    // Tools and tests find the header by this name.
    setObjectName(QStringLiteral("Label2"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The whole header, also where the box shows it shortened.
    setAccessibleName(wholeText_);
}

const FittedHeader &HeaderLabel::fittedTo(int widthPixels) const
{
    if (widthPixels != fitWidth_) {
        const QMargins margins = contentsMargins();
        const QSize box(widthPixels - margins.left() - margins.right(),
                        storedHeightPixels_ - margins.top() - margins.bottom());
        fit_ = fittedHeader(quotePath_, chosenQuote_, font(), box);
        fit_.heightPixels += margins.top() + margins.bottom();
        fitWidth_ = widthPixels;
    }
    return fit_;
}

void HeaderLabel::showFitted(const QRect &box, const FittedHeader &fitted)
{
    setGeometry(box.x(), box.y(), box.width(), fitted.heightPixels);
    if (text() != fitted.text) {
        setText(fitted.text);
        setToolTip(QString());
    }
}

bool HeaderLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // Every character of the header visible somewhere: in the tooltip,
        // which is broken into lines that fit the screen. QLabel then shows it.
        const QScreen *screen = screenOf(this);
        const int screenWidth = screen ? screen->availableGeometry().width() : 0;
        const int toolTipWidth = std::max(screenWidth - 2 * kToolTipScreenMarginPixels, width());
        setToolTip(plainToolTip(wrappedToWidth(wholeText_, QToolTip::font(), toolTipWidth)));
    }
    return QLabel::event(event);
}

} // namespace quoteshow
