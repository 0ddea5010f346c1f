#pragma once
// Hands back the Failure a step raised, so that a test compares its code and
// text rather than merely noticing that something was thrown.

#include "quotes/Failure.h"

#include <QTest>

#include <optional>
#include <utility>

namespace quoteshow::testing {

template <typename Step>
std::optional<Failure> failureRaisedBy(Step &&step)
{
    try {
        std::forward<Step>(step)();
    } catch (const Failure &failure) {
        return failure;
    }
    return std::nullopt;
}

// Whether `failure` is the overflow (error 6, "Overflow"), a mismatch
// reported as QVERIFY and QCOMPARE report theirs.
inline bool verifyOverflow(const std::optional<Failure> &failure, const char *file, int line)
{
    return QTest::qVerify(failure.has_value(), "failure", "no overflow was raised", file, line)
           && QTest::qCompare(failure->errorCode, 6, "failure->errorCode", "6", file, line)
           && QTest::qCompare(failure->errorDescription, QStringLiteral("Overflow"), "failure->errorDescription",
                              "\"Overflow\"", file, line);
}

} // namespace quoteshow::testing

// Ends the test function unless `failure` is the overflow.
#define QUOTESHOW_VERIFY_OVERFLOW(failure)                                                                             \
    do {                                                                                                               \
        if (!quoteshow::testing::verifyOverflow((failure), __FILE__, __LINE__))                                        \
            return;                                                                                                    \
    } while (false)
