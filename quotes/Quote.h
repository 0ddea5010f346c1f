#pragma once
// The chosen quote, as it travels from the file to the window.

#include <QStringList>

namespace quoteshow {

struct Quote {
    // Its number: the first quote of the file is 1.
    int number = 0;
    // Its lines in file order, without their line ends; a blank line is an
    // empty string, and a quote that no line belongs to has none.
    QStringList lines;
};

} // namespace quoteshow
