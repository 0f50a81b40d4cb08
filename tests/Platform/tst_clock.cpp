#include "Platform/Clock.h"

#include "TestMain.h"

#include <QtTest/QSignalSpy>

class tst_clock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manualClockFiresInDeadlineOrder();
    void manualClockRepeatsAndCancels();
    void callbacksOfDeadContextsAreSkipped();
    void jumpFiresOnlyWhenAsked();
    void systemClockFiresPastDeadlineOnNextTurn();
};

void tst_clock::manualClockFiresInDeadlineOrder()
{
    ManualClock clock(Date(100));
    QList<std::pair<QString, double>> fired;
    clock.callAt(Date(130), nullptr, [&] { fired.append({QStringLiteral("b"), clock.now().secondsSinceReference()}); });
    clock.callAfter(10, nullptr, [&] { fired.append({QStringLiteral("a"), clock.now().secondsSinceReference()}); });
    // Scheduled from inside a callback and due before the target: fires in the same move.
    clock.callAt(Date(115), nullptr, [&] {
        fired.append({QStringLiteral("c"), clock.now().secondsSinceReference()});
        clock.callAt(Date(120), nullptr, [&] { fired.append({QStringLiteral("d"), clock.now().secondsSinceReference()}); });
    });
    clock.setNow(Date(125));
    const QList<std::pair<QString, double>> expected{{QStringLiteral("a"), 110}, {QStringLiteral("c"), 115}, {QStringLiteral("d"), 120}};
    QCOMPARE(fired, expected);
    QCOMPARE(clock.now(), Date(125));
    QCOMPARE(clock.pendingTimers(), 1);
}

void tst_clock::manualClockRepeatsAndCancels()
{
    ManualClock clock;
    int ticks = 0;
    const auto id = clock.callEvery(900, nullptr, [&] { ++ticks; });
    clock.advance(2700);
    QCOMPARE(ticks, 3);
    clock.cancel(id);
    clock.advance(9000);
    QCOMPARE(ticks, 3);
}

void tst_clock::callbacksOfDeadContextsAreSkipped()
{
    ManualClock clock;
    int calls = 0;
    auto *context = new QObject;
    clock.callAfter(1, context, [&] { ++calls; });
    delete context;
    clock.advance(5);
    QCOMPARE(calls, 0);
    QCOMPARE(clock.pendingTimers(), 0);
}

void tst_clock::jumpFiresOnlyWhenAsked()
{
    ManualClock clock;
    int calls = 0;
    clock.callAfter(60, nullptr, [&] { ++calls; });
    clock.jumpTo(Date(3600));
    QCOMPARE(calls, 0);
    clock.fireDue();
    QCOMPARE(calls, 1);
}

void tst_clock::systemClockFiresPastDeadlineOnNextTurn()
{
    SystemClock clock;
    bool fired = false;
    clock.callAt(clock.now().addingSeconds(-5), &clock, [&] { fired = true; });
    QVERIFY(!fired);
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    bool cancelled = false;
    const auto id = clock.callAfter(0, &clock, [&] { cancelled = true; });
    clock.cancel(id);
    QCoreApplication::processEvents();
    QVERIFY(!cancelled);
}

TINDREL_TEST_MAIN(tst_clock)
#include "tst_clock.moc"
