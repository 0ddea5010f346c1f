#include "text/FailureMessage.h"

#include "text/PathText.h"

#include <QTextBoundaryFinder>

namespace quoteshow {

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

QString missingFileMessage(const QString &shownPath)
{
    return QStringLiteral("Error 53: The file ") + shownPath + QStringLiteral(" does not exist.");
}

// True where a break between `before` and `after` would change how they are
// drawn: letters that join, or a virama that binds the next consonant.
bool bound(QChar before, QChar after)
{
    const bool joinsForward = before.joiningType() == QChar::Joining_Dual
                              || before.joiningType() == QChar::Joining_Causing
                              || before.joiningType() == QChar::Joining_Left;
    const bool joinsBack = after.joiningType() == QChar::Joining_Dual
                           || after.joiningType() == QChar::Joining_Causing
                           || after.joiningType() == QChar::Joining_Right;
    return (joinsForward && joinsBack) || before.combiningClass() == 9;
}

// `text` with a zero-width break opportunity between each two of its
// characters, so that a name longer than the box is wide still wraps
// within it and every character shows.
QString breakableAnywhere(const QString &text)
{
    QString breakable;
    breakable.reserve(text.size() * 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (start > 0 && !bound(text.at(start - 1), text.at(start)))
            breakable += kZeroWidthSpace;
        breakable += QStringView(text).sliced(start, end - start);
        start = end;
    }
    return breakable;
}

} // namespace

QString failureMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.errorCode == ErrorCodes::FileNotFound)
        return missingFileMessage(isolatedPath(quotePath.displayText()));
    return QStringLiteral("Error ") + QString::number(failure.errorCode) + u' ' + failure.errorDescription
           + QStringLiteral(" occurred.");
}

qsizetype namesInMessage(const Failure &failure, const QuotePath &quotePath)
{
    if (failure.errorCode != ErrorCodes::FileNotFound)
        return 0;
    return splitPath(quotePath.displayText()).names.size();
}

QString shownFailureMessage(const Failure &failure, const QuotePath &quotePath, qsizetype keptNames)
{
    if (failure.errorCode != ErrorCodes::FileNotFound)
        return failureMessage(failure, quotePath);
    const PathNames path = splitPath(quotePath.displayText());
    const QString shown = keptNames < 0 ? isolatedPathOfNames(path.names, path.separators)
                                        : isolatedPathKeeping(path, keptNames);
    return missingFileMessage(breakableAnywhere(shown));
}

} // namespace quoteshow
