#pragma once
// The program's own version block, embedded at build time from the project's
// version and read when the title is built.

#include <QString>

namespace quoteshow {

struct VersionInfo {
    QString productName;
    QString fileDescription;
    QString companyName;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

VersionInfo readVersionInfo();

} // namespace quoteshow
