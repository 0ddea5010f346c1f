#pragma once
// The quote file opened read-only through the system's own calls: the one
// part of reading that differs between systems (ReadOnlyFile_posix.cpp,
// ReadOnlyFile_windows.cpp). Every failure is raised as the program's code.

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
    // Reads at most `capacity` bytes into `into`; 0 at the end of the file.
    qsizetype read(char *into, qsizetype capacity);

private:
    const QuotePath &path_;
    // A descriptor or a handle, as the system gives it.
    std::intptr_t native_;
};

} // namespace quoteshow
