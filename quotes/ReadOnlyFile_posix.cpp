#include "quotes/ReadOnlyFile.h"

#include "quotes/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quoteshow {

ReadOnlyFile::ReadOnlyFile(const QuotePath &path) : path_(path)
{
    // O_NONBLOCK keeps a FIFO without a writer from hanging the open;
    // reads are made blocking again right after.
    const int fd = ::open(path.bytes().constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        raiseFailureFromErrno(errno, path);
    native_ = fd;
    // A terminal or serial line would wait for someone to type; it is no
    // quote file, and the start-up must never stall on it.
    if (::isatty(fd)) {
        ::close(fd);
        raiseFailure(ErrorCodes::DeviceUnavailable);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

ReadOnlyFile::~ReadOnlyFile()
{
    ::close(int(native_));
}

qsizetype ReadOnlyFile::knownSize() const
{
    const int fd = int(native_);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return -1;
    return qsizetype(size);
}

bool ReadOnlyFile::readsAgain() const
{
    struct stat status {};
    return ::fstat(int(native_), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

qsizetype ReadOnlyFile::readAt(qint64 offset, char *into, qsizetype capacity)
{
    qsizetype done = 0;
    while (done < capacity) {
        const ssize_t got = ::pread(int(native_), into + done, size_t(capacity - done), off_t(offset + done));
        if (got == 0)
            break;
        if (got > 0)
            done += qsizetype(got);
        else if (errno != EINTR)
            raiseFailureFromErrno(errno, path_);
    }
    return done;
}

qsizetype ReadOnlyFile::read(char *into, qsizetype capacity)
{
    for (;;) {
        const ssize_t got = ::read(int(native_), into, size_t(capacity));
        if (got >= 0)
            return qsizetype(got);
        if (errno != EINTR)
            raiseFailureFromErrno(errno, path_);
    }
}

} // namespace quoteshow
