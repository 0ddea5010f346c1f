#pragma once
// Texts compared as a reader sees them: the directional isolates that keep
// a path from reordering the sentence around it (U+2066..U+2069) are never
// drawn, and where they go is checked on its own (tst_pathtext).

#include <QString>

namespace quoteshow::testing {

inline QString withoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

} // namespace quoteshow::testing
