/*
 * Joins argv's words after the program's name with single blanks, keeping their bytes unchanged;
 * with no arguments the result is empty.
 */
#include "startup/ArgumentText.h"

namespace quoteshow {

QByteArray argumentText(int argc, const char *const *argv)
{
    QByteArray text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

} // namespace quoteshow
