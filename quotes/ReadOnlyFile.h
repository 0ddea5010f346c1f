#pragma once
// The quote file opened read-only through the system's own calls: the one
// part of reading that differs between systems (ReadOnlyFile_posix.cpp,
// ReadOnlyFile_windows.cpp). Every failure is raised as the program's code.
// Not QFile: it folds the system's error codes into a few kinds, where each
// code here has its own message, and it cannot open a FIFO without blocking.

#include "quotes/QuotePath.h"

#include <QtGlobal>

#include <cstdint>

namespace quoteshow {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QuotePath &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // The file's size where the system knows it (not for pipes and devices).
    qsizetype knownSize() const;
    // Whether its bytes can be read again at any place: a file on a disk
    // whose size the system knows, not a pipe, a device or a generated file.
    bool readsAgain() const;
    // Reads at most `capacity` bytes into `into`; 0 at the end of the file.
    qsizetype read(char *into, qsizetype capacity);
    // Reads at most `capacity` bytes from `offset` on, where the file was
    // found to read again; fewer only at the end of the file.
    qsizetype readAt(qint64 offset, char *into, qsizetype capacity);

private:
    // A copy: reading again may come after the caller's path is gone.
    const QuotePath path_;
    // A descriptor or a handle, as the system gives it.
    std::intptr_t native_;
};

} // namespace quoteshow
