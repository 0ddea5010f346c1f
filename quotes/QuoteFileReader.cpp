#include "quotes/QuoteFileReader.h"

#include "quotes/ReadOnlyFile.h"
#include "quotes/ReadingMemory.h"

#include <algorithm>

namespace quoteshow {

QuoteFileBytes readQuoteFile(const QuotePath &quotePath, qsizetype limitBytes)
{
    ReadOnlyFile file(quotePath);
    QuoteFileBytes result;
    QByteArray &bytes = result.bytes;
    const auto grow = [&bytes](qsizetype size) {
        announceReadingMemory(ReadingMemory::FileBytes);
        bytes.resize(size);
    };
    // One byte past the limit tells a file of exactly the limit from a longer
    // one; a file of no known size (a pipe, a device) starts small.
    const qsizetype knownSize = file.knownSize();
    grow(knownSize > 0 ? std::min(knownSize, limitBytes) + 1 : 64 * 1024);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            grow(std::min(bytes.size() * 2, limitBytes + 1));
        const qsizetype got = file.read(bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        used += got;
        if (used > limitBytes) {
            used = limitBytes;
            result.passedLimit = true;
            break;
        }
    }
    bytes.resize(used);
    return result;
}

} // namespace quoteshow
