// Start-up work held until the main window has drawn the frame after it, or until the fallback
// for a window that draws nothing.
#include "Desktop/Window/MacFirstFrameWork.h"
#include "Platform/Clock.h"

#include "TestMain.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

class tst_macfirstframework : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAfterTheNextFrameOfAShownWindow()
    {
        ManualClock clock(Date(100));
        MacFirstFrameWork work(&clock);
        QQuickWindow window;
        window.resize(200, 120);
        window.setColor(Qt::white);
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        work.watch(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(swapped.wait());
        // The page drawn already shows nothing of work posted after it: the work waits for the
        // frame it asks for, then runs once, and work posted by work waits for a frame of its own.
        // Each job notes how many frames had been shown when it ran.
        QList<qsizetype> ranAtFrame;
        work.post([&] {
            ranAtFrame << swapped.size();
            work.post([&] { ranAtFrame << swapped.size(); });
        });
        QVERIFY(ranAtFrame.isEmpty());
        const qsizetype framesBefore = swapped.size();
        QTRY_COMPARE(ranAtFrame.size(), 2);
        QVERIFY(ranAtFrame.at(0) > framesBefore);
        QVERIFY(ranAtFrame.at(1) > ranAtFrame.at(0));
        // Run by frames, the work leaves no fallback behind to run it again.
        QCOMPARE(clock.pendingTimers(), 0);
        clock.advance(MacFirstFrameWork::defaultFallbackSeconds * 2);
        QCOMPARE(ranAtFrame.size(), 2);
    }

    void aWindowThatDrawsNothingHoldsWorkOnlyUntilTheFallback()
    {
        ManualClock clock(Date(100));
        MacFirstFrameWork work(&clock, 2.0);
        QQuickWindow hidden; // as the main window is while consent is due
        work.watch(&hidden);
        int ran = 0;
        work.post([&] { ++ran; });
        work.post([&] { ++ran; });
        clock.advance(1.9);
        QCOMPARE(ran, 0);
        clock.advance(0.2);
        QTRY_COMPARE(ran, 2);
        QCOMPARE(work.pendingCount(), 0);
        clock.advance(5);
        QCOMPARE(ran, 2);
    }

    // Some start-up jobs read every task of a full store: each has a turn of its own, so what the
    // window is sent meanwhile (a click, a frame) is handled between them, in order.
    void readyJobsRunOneATurn()
    {
        ManualClock clock(Date(100));
        MacFirstFrameWork work(&clock, 1.0);
        QQuickWindow hidden;
        work.watch(&hidden);
        QStringList order;
        work.post([&] {
            order << QStringLiteral("first");
            QTimer::singleShot(0, [&] { order << QStringLiteral("between"); });
        });
        work.post([&] { order << QStringLiteral("second"); });
        clock.advance(1.1);
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("between"), QStringLiteral("second")}));
        QCOMPARE(work.pendingCount(), 0);
    }

    void workPostedBeforeTheWindowIsKnownWaitsForItsFrame()
    {
        ManualClock clock(Date(100));
        MacFirstFrameWork work(&clock);
        bool ran = false;
        work.post([&] { ran = true; });
        QQuickWindow window;
        window.resize(200, 120);
        work.watch(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(ran);
        QCOMPARE(clock.pendingTimers(), 0);
    }
};

TINDREL_TEST_MAIN(tst_macfirstframework)
#include "tst_macfirstframework.moc"
