#include "quotes/QuoteFileReader.h"

#include "quotes/ReadOnlyFile.h"
#include "quotes/ReadingMemory.h"

#include <algorithm>

namespace quoteshow {

QuoteFileReader::QuoteFileReader(const QuotePath &quotePath, qsizetype bufferBytes, qsizetype limitBytes)
    : file_(std::make_unique<ReadOnlyFile>(quotePath)), bufferBytes_(std::max<qsizetype>(bufferBytes, 1)),
      limitBytes_(limitBytes)
{
    // Asked once, before reading: finding the size moves the file's place.
    knownSize_ = file_->knownSize();
    readsAgain_ = file_->readsAgain();
    announceReadingMemory(ReadingMemory::FileBytes);
    buffer_ = std::make_unique_for_overwrite<char[]>(std::size_t(bufferBytes_));
}

QuoteFileReader::~QuoteFileReader() = default;

QByteArrayView QuoteFileReader::next()
{
    if (ended_)
        return {};
    // One byte past the limit tells a file of exactly the limit from a
    // longer one.
    const qsizetype room = std::min(bufferBytes_, limitBytes_ + 1 - readBytes_);
    qsizetype got = file_->read(buffer_.get(), room);
    readBytes_ += got;
    if (readBytes_ > limitBytes_) {
        got -= readBytes_ - limitBytes_;
        readBytes_ = limitBytes_;
        passedLimit_ = true;
    }
    if (got == 0 || passedLimit_)
        ended_ = true;
    return QByteArrayView(buffer_.get(), got);
}

std::unique_ptr<ReadOnlyFile> QuoteFileReader::takeFile()
{
    return std::move(file_);
}

QuoteFileBytes readQuoteFile(const QuotePath &quotePath, qsizetype limitBytes)
{
    QuoteFileReader reader(quotePath, kReadBufferBytes, limitBytes);
    QuoteFileBytes result;
    // A file of known size is read into a buffer of that size at once.
    if (const qsizetype knownSize = reader.knownSize(); knownSize > 0) {
        announceReadingMemory(ReadingMemory::FileBytes);
        result.bytes.reserve(std::min(knownSize, limitBytes));
    }
    for (QByteArrayView piece = reader.next(); !piece.isEmpty(); piece = reader.next()) {
        if (result.bytes.size() + piece.size() > result.bytes.capacity())
            announceReadingMemory(ReadingMemory::FileBytes);
        result.bytes.append(piece);
    }
    result.passedLimit = reader.passedLimit();
    return result;
}

} // namespace quoteshow
