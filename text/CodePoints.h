#pragma once
// A text read as code points, for the loops that ask Unicode about each
// character: a surrogate pair is one code point, and an unpaired surrogate
// stands for itself. Our own: Qt's public API gives code points without
// where they stand (QStringView::toUcs4 copies), its iterator is private.

#include <QChar>
#include <QStringView>

namespace quoteshow {

struct CodePoint {
    qsizetype position = 0; // where it starts in the text, in UTF-16 units
    char32_t value = 0;
};

class CodePoints {
public:
    explicit CodePoints(QStringView text) : text_(text) {}

    class Iterator {
    public:
        Iterator(QStringView text, qsizetype position) : text_(text), position_(position) {}

        CodePoint operator*() const
        {
            if (atPair())
                return {position_, QChar::surrogateToUcs4(text_[position_], text_[position_ + 1])};
            return {position_, text_[position_].unicode()};
        }
        Iterator &operator++()
        {
            position_ += atPair() ? 2 : 1;
            return *this;
        }
        bool operator==(const Iterator &other) const { return position_ == other.position_; }

    private:
        bool atPair() const
        {
            return text_[position_].isHighSurrogate() && position_ + 1 < text_.size()
                   && text_[position_ + 1].isLowSurrogate();
        }

        QStringView text_;
        qsizetype position_;
    };

    Iterator begin() const { return {text_, 0}; }
    Iterator end() const { return {text_, text_.size()}; }

private:
    QStringView text_;
};

} // namespace quoteshow
