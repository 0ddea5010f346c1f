#pragma once
// The quote file's path: the bytes the file is opened by, exactly as the
// command line gave them, and the text shown wherever the path is named.

#include "quotes/TextDecoding.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace quoteshow {

class QuotePath {
public:
    QuotePath() = default;
    explicit QuotePath(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // A path that is already text (tests, benchmarks): its UTF-8 bytes.
    // Explicit, so that no path on its way to being opened passes through a
    // QString unnoticed.
    explicit QuotePath(const QString &text) : bytes_(text.toUtf8()) {}

    // What the file is opened by; never passed through a QString.
    const QByteArray &bytes() const { return bytes_; }
    // UTF-8 with one U+FFFD for every byte that is not part of a valid
    // sequence: a name written under Latin-1 still shows where it differs.
    QString displayText() const { return decodeUtf8KeepingBom(bytes_); }

private:
    QByteArray bytes_;
};

} // namespace quoteshow
