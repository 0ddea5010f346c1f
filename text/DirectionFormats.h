#pragma once
// The explicit directional formatting characters (embeddings, overrides,
// isolates and their ends): text holding one can be reordered by it.

#include <QChar>

namespace quoteshow {

inline bool isExplicitDirectionFormat(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace quoteshow
