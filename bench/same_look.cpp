// The same-look floor for start-up: the plainest Qt program that draws what
// QuoteShow draws at 96 dpi (the same texts, faces, sizes, colours and
// places) with nothing read, chosen, measured or arranged. Its texts come
// from its arguments; the places are QuoteShow's twips as pixels at 96 dpi.
//
//   same_look TITLE HEADER QUOTE     (the quote's lines joined by line feeds)

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TITLE HEADER QUOTE\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    QFont comic(QStringLiteral("Comic Neue"));
    comic.setPointSizeF(15.75);
    window.setFont(comic);

    auto *header = new QLabel(QString::fromUtf8(argv[2]), &window);
    header->setTextFormat(Qt::PlainText);
    header->setWordWrap(true);
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setGeometry(176, 16, 393, 41);

    auto *quote = new QLabel(QString::fromUtf8(argv[3]), &window);
    quote->setTextFormat(Qt::PlainText);
    quote->setWordWrap(true);
    quote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    quote->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    quote->setAutoFillBackground(true);
    QPalette palette = quote->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::yellow);
    quote->setPalette(palette);
    const int quoteHeight = quote->heightForWidth(720);
    quote->setGeometry(24, 64, 720, quoteHeight);

    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    QFont okFont(QStringLiteral("Comic Neue"));
    okFont.setPointSizeF(24);
    ok->setFont(okFont);
    ok->setGeometry(312, 64 + quoteHeight, 121, 33);
    ok->setDefault(true);
    ok->setFocus();
    QObject::connect(ok, &QPushButton::clicked, &application, &QApplication::quit);

    const QSize size(756, quoteHeight + 128);
    const QRect screen = window.screen()->geometry();
    window.setGeometry(QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size));
    window.show();
    return application.exec();
}
