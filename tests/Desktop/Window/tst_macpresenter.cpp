// The presenter that brings the main window back: activation, the forced fallback, one action per request.
#include "Desktop/Window/MacMainWindowPresenter.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"

#include "TestMain.h"

namespace {
/** The application as the presenter sees it, with a log of what it was asked to do. */
struct FakeApplication
{
    bool active = false;
    bool hasWindow = true;
    QStringList calls;

    MacMainWindowPresenter::Actions actions()
    {
        return {[this] { calls << QStringLiteral("prepare"); },
                [this] { return active; },
                [this] { calls << QStringLiteral("activate"); },
                [this] {
                    calls << QStringLiteral("show");
                    return hasWindow;
                }};
    }
};
} // namespace

class tst_macpresenter : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotificationCenter> center;
    std::shared_ptr<ManualClock> clock;
    FakeApplication application;
    QStringList opened;

    std::unique_ptr<MacMainWindowPresenter> presenter(std::optional<double> fallback = 0.25)
    {
        return std::make_unique<MacMainWindowPresenter>(center.get(), clock, application.actions(), fallback);
    }
    std::function<void()> open(const QString &name)
    {
        return [this, name] { opened << name; };
    }
    void becomeActive()
    {
        application.active = true;
        center->post(MacMainWindowPresenter::applicationDidBecomeActive);
    }

private Q_SLOTS:
    void init()
    {
        center = std::make_unique<NotificationCenter>();
        clock = std::make_shared<ManualClock>(Date(1000));
        application = {};
        opened.clear();
    }

    void activeApplicationShowsTheExistingWindowAtOnce()
    {
        application.active = true;
        auto p = presenter();
        p->request(open(QStringLiteral("first")));
        QCOMPARE(application.calls, (QStringList{"prepare", "show"}));
        QVERIFY(opened.isEmpty());
        QVERIFY(!p->isWaiting());
        QCOMPARE(clock->pendingTimers(), 0);
    }

    void withoutAWindowTheOpenActionRunsOnce()
    {
        application.active = true;
        application.hasWindow = false;
        auto p = presenter();
        p->request(open(QStringLiteral("first")));
        QCOMPARE(opened, QStringList{"first"});
        becomeActive();
        clock->advance(1);
        QCOMPARE(opened, QStringList{"first"});
    }

    void inactiveRequestWaitsForActivation()
    {
        auto p = presenter();
        p->request(open(QStringLiteral("first")));
        QCOMPARE(application.calls, (QStringList{"prepare", "activate"}));
        QVERIFY(p->isWaiting());
        clock->advance(0.2);
        QVERIFY(!application.calls.contains(QStringLiteral("show")));
        becomeActive();
        QCOMPARE(application.calls.last(), QStringLiteral("show"));
        QVERIFY(!p->isWaiting());
        QCOMPARE(clock->pendingTimers(), 0);
        // The fallback was cancelled with the request: nothing more happens.
        clock->advance(1);
        QCOMPARE(application.calls.count(QStringLiteral("show")), 1);
    }

    void fallbackPresentsWithoutActivation()
    {
        auto p = presenter();
        p->request(open(QStringLiteral("first")));
        clock->advance(0.249);
        QVERIFY(!application.calls.contains(QStringLiteral("show")));
        clock->advance(0.001);
        QCOMPARE(application.calls.count(QStringLiteral("show")), 1);
        QVERIFY(!p->isWaiting());
        becomeActive(); // nothing pending any more
        QCOMPARE(application.calls.count(QStringLiteral("show")), 1);
    }

    void aLaterRequestReplacesTheWaitingOne()
    {
        application.hasWindow = false;
        auto p = presenter();
        p->request(open(QStringLiteral("first")));
        clock->advance(0.1);
        p->request(open(QStringLiteral("second")));
        QCOMPARE(application.calls.count(QStringLiteral("activate")), 1); // one observer, one activation
        // The deadline stays the first request's.
        clock->advance(0.15);
        QCOMPARE(opened, QStringList{"second"});
    }

    void withoutFallbackItWaitsForActivation()
    {
        auto p = presenter(std::nullopt);
        p->request(open(QStringLiteral("first")));
        QCOMPARE(clock->pendingTimers(), 0);
        clock->advance(3600);
        QVERIFY(!application.calls.contains(QStringLiteral("show")));
        QVERIFY(p->hasPendingRequest());
        becomeActive();
        QCOMPARE(application.calls.last(), QStringLiteral("show"));
    }

    void activationWithNothingPendingChangesNothing()
    {
        auto p = presenter();
        becomeActive();
        QVERIFY(application.calls.isEmpty());
    }

    void releasingDropsThePendingAction()
    {
        application.hasWindow = false;
        {
            auto p = presenter();
            p->request(open(QStringLiteral("first")));
        }
        becomeActive();
        clock->advance(1);
        QVERIFY(opened.isEmpty());
    }
};

TINDREL_TEST_MAIN(tst_macpresenter)
#include "tst_macpresenter.moc"
