#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <functional>

namespace EventLoopWait {

/**
 * Waits until `done` holds, at most `milliseconds`, inside a running event loop. QtTest's own waits
 * (QTest::qWaitFor, qWait and the QTRY_ macros) sleep 10 ms between rounds of events, and a web
 * page's load passes through the main thread's event loop many times: a loopback page that loads
 * in 70 ms takes over a second under them. Tests of web pages wait with these instead.
 */
inline bool until(const std::function<bool()> &done, int milliseconds = 5000)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(milliseconds);
    QEventLoop loop;
    QTimer check;
    bool held = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if ((held = done()) || deadline.hasExpired())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return held;
}

} // namespace EventLoopWait

// QTRY_VERIFY and QTRY_COMPARE with the same timeouts and messages, waiting in an event loop.
#define LOOP_TRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                \
    do {                                                                                           \
        EventLoopWait::until([&] { return bool(expr); }, timeout);                                 \
        QVERIFY(expr);                                                                             \
    } while (false)
#define LOOP_TRY_VERIFY(expr) LOOP_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define LOOP_TRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                      \
    do {                                                                                           \
        EventLoopWait::until([&] { return bool(expr); }, timeout);                                 \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define LOOP_TRY_VERIFY2(expr, message) LOOP_TRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)
#define LOOP_TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                   \
    do {                                                                                           \
        EventLoopWait::until([&] { return (actual) == (expected); }, timeout);                    \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define LOOP_TRY_COMPARE(actual, expected) LOOP_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
