#pragma once
// Quote windows built as start-up builds them, and their controls found by
// the object names that tools use.

#include "resources/VersionInfo.h"
#include "tests/common/QuoteLines.h"
#include "text/HeaderText.h"
#include "window/QuoteBand.h"
#include "window/QuoteWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace quoteshow::testing {

// Quote `number` of the lines of `quoteText`, each ended by a carriage
// return (quoteLines()).
inline Quote quoteOf(const QString &quoteText, int number = 1)
{
    return Quote{number, quoteLines(quoteText)};
}

// The title start-up gives the window.
inline QString startupTitle()
{
    return productTitle(readVersionInfo());
}

inline QuoteBand *bandIn(const QWidget &form)
{
    return form.findChild<QuoteBand *>(QStringLiteral("Label1"));
}

inline QLabel *headerIn(const QWidget &form)
{
    return form.findChild<QLabel *>(QStringLiteral("Label2"));
}

inline QPushButton *okButtonIn(const QWidget &form)
{
    return form.findChild<QPushButton *>(QStringLiteral("btnAck"));
}

} // namespace quoteshow::testing
