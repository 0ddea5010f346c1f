#pragma once
// Writing the files a test reads: quote files and the like, under any name,
// UTF-8 or not.

#include "quotes/QuotePath.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace quoteshow::testing {

// Writes `bytes` to `path`, replacing the file; false when that fails.
[[nodiscard]] inline bool writeFile(const QuotePath &path, const QByteArray &bytes)
{
    const int fd = ::open(path.bytes().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (got <= 0)
            break;
        written += got;
    }
    return ::close(fd) == 0 && written == bytes.size();
}

// The same for a name that is already text, written as its UTF-8 bytes.
[[nodiscard]] inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    return writeFile(QuotePath(path), bytes);
}

// QDir removes only names that survive a trip through QString, so a test
// removes a file named by other bytes itself (QTemporaryDir would leave it).
inline void removeFile(const QuotePath &path)
{
    ::unlink(path.bytes().constData());
}

} // namespace quoteshow::testing
