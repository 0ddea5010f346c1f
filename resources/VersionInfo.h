#pragma once
// The program's own version block, embedded at build time from the project's
// version and read when the title is built.

#include <QString>

namespace quoteshow {

struct VersionInfo {
    QString ProductName;
    QString FileDescription;
    QString CompanyName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};

VersionInfo ReadVersionInfo();

} // namespace quoteshow
