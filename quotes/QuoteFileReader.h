#pragma once
// Reads a quote file's bytes, read-only, through one small buffer, with a
// bound on their size so that an endless or enormous file ends in a message
// instead of exhausted memory.

#include "quotes/QuotePath.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace quoteshow {

class ReadOnlyFile;

// Far above any quote file that can be shown (those hold at most 32,766 lines).
inline constexpr qsizetype kQuoteFileLimitBytes = qsizetype(64) * 1024 * 1024;

// The piece of a file read at once: the scan for lines keeps no more of the
// file than this, however large the file.
inline constexpr qsizetype kReadBufferBytes = 64 * 1024;

// The file opened and read from its start, one piece at a time.
class QuoteFileReader {
public:
    // Raises a Failure when the file cannot be opened.
    explicit QuoteFileReader(const QuotePath &quotePath, qsizetype bufferBytes = kReadBufferBytes,
                             qsizetype limitBytes = kQuoteFileLimitBytes);
    ~QuoteFileReader();
    QuoteFileReader(const QuoteFileReader &) = delete;
    QuoteFileReader &operator=(const QuoteFileReader &) = delete;

    // The next piece of at most bufferBytes, valid until the next call;
    // empty at the end of the file or at the limit. Raises a Failure when
    // the file cannot be read.
    QByteArrayView next();
    // Whether the file held more than limitBytes: known once next() has
    // given an empty piece.
    bool passedLimit() const { return passedLimit_; }
    // The file's size where the system knows it, or -1.
    qsizetype knownSize() const { return knownSize_; }
    // Whether its bytes can be read again (ReadOnlyFile::readsAgain).
    bool readsAgain() const { return readsAgain_; }
    // The open file, for reading again; the reader has no file after it.
    std::unique_ptr<ReadOnlyFile> takeFile();

private:
    std::unique_ptr<ReadOnlyFile> file_;
    std::unique_ptr<char[]> buffer_;
    qsizetype bufferBytes_;
    qsizetype limitBytes_;
    qsizetype knownSize_ = -1;
    bool readsAgain_ = false;
    qsizetype readBytes_ = 0;
    bool ended_ = false;
    bool passedLimit_ = false;
};

struct QuoteFileBytes {
    QByteArray bytes;       // at most limitBytes of the file's start
    bool passedLimit = false;
};

// The whole file at once. Raises a Failure when the file cannot be opened or read.
QuoteFileBytes readQuoteFile(const QuotePath &quotePath, qsizetype limitBytes = kQuoteFileLimitBytes);

} // namespace quoteshow
