#include "FakeNotificationServer.h"
#include "LondonCalendar.h"
#include "TestMain.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/TindrelAppDelegate.h"
#include "Reminders/UserNotificationCenter.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>


using namespace Qt::StringLiterals;

namespace {

// Answers come over the session bus, from a server in this process or the session's daemon; on a
// loaded machine shared by many test processes a round trip can take seconds.
constexpr int busAnswerTimeout = 30000;

std::unique_ptr<TindrelTask> makeTask(const QString &title, std::optional<Date> deadline,
                                      const QList<TaskReminder> &reminders)
{
    auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("History"), TaskType::assignment,
                                              deadline, deadline.has_value(), true, ProgressState::percentage(0),
                                              QString(), local(2026, 2, 1, 8), false, std::nullopt, 1, std::nullopt);
    task->setReminders(reminders);
    return task;
}

TaskReminder reminder(TaskReminderTiming timing, int hour, int minute = 0)
{
    TaskReminder r;
    r.timing = timing;
    r.hour = hour;
    r.minute = minute;
    return r;
}

/** A running centre, scheduler and delegate over the fake server, with a manual clock at 1 March 2026 08:00. */
struct Harness
{
    QTemporaryDir folder;
    FakeNotificationServer server;
    ManualClock clock{local(2026, 3, 1, 8)};
    /** The time zone the centre and the scheduler read wall-clock triggers in. */
    QByteArray zone = "Europe/London";
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    std::unique_ptr<UserNotificationCenter> center;
    std::unique_ptr<TaskReminderScheduler> scheduler;
    std::unique_ptr<TindrelAppDelegate> delegate;
    int reopened = 0;

    explicit Harness(bool allowed = true) { build(allowed); }

    QString pendingFile() const { return folder.filePath(QStringLiteral("Tindrel/PendingReminders.json")); }

    void build(bool allowed)
    {
        if (allowed)
            defaults->setBoolean(UserNotificationCenter::notificationsEnabledKey, true);
        const auto calendar = [this] { return Calendar(QTimeZone(zone), london().locale()); };
        center = std::make_unique<UserNotificationCenter>(&clock, calendar, defaults, pendingFile(),
                                                          QDBusConnection::sessionBus(), FakeNotificationServer::serviceName);
        scheduler = std::make_unique<TaskReminderScheduler>(center.get(), &clock, calendar);
        delegate = std::make_unique<TindrelAppDelegate>(scheduler.get(), [this] { ++reopened; });
        delegate->applicationDidFinishLaunching();
        center->start();
    }

    QStringList pending() const
    {
        QStringList ids;
        for (const NotificationRequest &r : center->pendingRequests())
            ids.append(r.identifier);
        return ids;
    }

    /** Waits until every queued reminder operation has completed. */
    bool settle() { return QTest::qWaitFor([this] { return scheduler->operationQueue().isIdle(); }, busAnswerTimeout); }
};

} // namespace

/** An await that lasts until the test opens it, as a slow answer of the notification centre would. */
struct Gate
{
    struct Await
    {
        Gate *gate;
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting = handle; }
        void await_resume() const noexcept {}
    };
    std::coroutine_handle<> waiting;
    void open() { std::exchange(waiting, {}).resume(); }
};

class tst_reminderscheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside scripts/test-session");
    }

    void savedTaskNotifiesOnceAtItsTimeAndSnoozes()
    {
        Harness h;
        QVERIFY(h.server.isRegistered());
        QVERIFY(h.server.isRegistered());
        auto container = TindrelPersistence::makeContainer(h.folder.path());
        QVERIFY(container);
        ModelContext &context = *(*container)->mainContext();
        NotificationCenter posts;
        TindrelTaskPersistence persistence(h.scheduler.get(), &posts);

        TindrelTask *task = context.insert(makeTask(QStringLiteral("Essay <b>draft</b> & notes"),
                                                    local(2026, 3, 2, 18),
                                                    {reminder(TaskReminderTiming::makeAtDeadline(), 9)}));
        persistence.saveAndSynchronize(task, context);
        QVERIFY(h.settle());
        const QString identifier =
            TaskReminderScheduler::requestIdentifier(task->id(), task->reminders().constFirst().id);
        QCOMPARE(h.pending(), QStringList{identifier});
        QVERIFY(identifier.startsWith(QStringLiteral("tindrel.task.") + task->id().toString(QUuid::WithoutBraces).toUpper()));

        // The pending list outlives the process, in a file only the user can read.
        h.center->flush();
        QCOMPARE(QFile::permissions(h.pendingFile()) & 0077, QFileDevice::Permissions());

        h.clock.setNow(local(2026, 3, 2, 8, 59));
        QCoreApplication::processEvents();
        QVERIFY(h.server.calls.isEmpty());
        h.clock.setNow(local(2026, 3, 2, 9, 0));
        QTRY_COMPARE_WITH_TIMEOUT(h.server.calls.size(), 1, busAnswerTimeout);
        const FakeNotificationServer::Call call = h.server.calls.constFirst();
        QCOMPARE(call.summary, QStringLiteral("Essay &lt;b&gt;draft&lt;/b&gt; &amp; notes"));
        QCOMPARE(call.actions, (QStringList{QStringLiteral("default"), QString(), QStringLiteral("TINDREL_SNOOZE_ONE_HOUR"),
                                            QStringLiteral("Remind in 1 Hour"), QStringLiteral("TINDREL_SNOOZE_TOMORROW"),
                                            QStringLiteral("Remind Tomorrow")}));
        QVERIFY(call.body.startsWith(QStringLiteral("History")));
        QVERIFY(h.pending().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(h.center->deliveredNotifications().size(), 1, busAnswerTimeout);

        // A signal from another connection is not the server's and changes nothing.
        QDBusConnection spoof = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("spoof"));
        h.server.emitSignal(QStringLiteral("ActionInvoked"), {call.id, QStringLiteral("TINDREL_SNOOZE_ONE_HOUR")}, &spoof);
        // Nor does the server's own signal for an id we were never given.
        h.server.emitSignal(QStringLiteral("ActionInvoked"), {call.id + 100, QStringLiteral("TINDREL_SNOOZE_ONE_HOUR")});

        h.server.emitSignal(QStringLiteral("ActionInvoked"), {call.id, QStringLiteral("TINDREL_SNOOZE_TOMORROW")});
        QTRY_COMPARE_WITH_TIMEOUT(h.pending().size(), 1, busAnswerTimeout);
        QVERIFY(h.settle());
        QCOMPARE(h.pending().size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("spoof"));
        const NotificationRequest snooze = h.center->pendingRequests().constFirst();
        QVERIFY(snooze.identifier.startsWith(identifier.left(identifier.lastIndexOf(u'.') + 1) + QStringLiteral("snooze.")));
        QVERIFY(TaskReminderScheduler::isSnoozeRequest(snooze.identifier));
        QCOMPARE(snooze.trigger.fireDate, local(2026, 3, 3, 9, 0));
        // Our stored content, not the escaped text the server saw.
        QCOMPARE(snooze.content.title, QStringLiteral("Essay <b>draft</b> & notes"));
        QCOMPARE(snooze.content.userInfo.value(QStringLiteral("taskID")).toString(),
                 TaskReminderScheduler::uuidText(task->id()));

        h.server.emitSignal(QStringLiteral("NotificationClosed"), {call.id, 2u});
        QTRY_VERIFY_WITH_TIMEOUT(h.center->deliveredNotifications().isEmpty(), busAnswerTimeout);
    }

    // What the server is given of a hostile title: no terminal controls, no reversed text, one line, a bounded length.
    void notificationTextsAreOneLineOfPlainText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape and bell") << u"Essay\x1b[31m red\x07"_s << u"Essay[31m red"_s;
        QTest::newRow("carriage return and line feeds") << u"Essay\r\nfake line\n\nthird"_s << u"Essay fake line third"_s;
        QTest::newRow("right-to-left override") << u"Essay \u202Etxt.exe"_s << u"Essay txt.exe"_s;
        QTest::newRow("isolates and marks") << u"\u2067a\u2069\u200Fb"_s << u"ab"_s;
        QTest::newRow("markup stays escaped") << u"<b>\x1b</b>"_s << u"&lt;b&gt;&lt;/b&gt;"_s;
        QTest::newRow("very long") << QString(100'000, u'x') << QString(UserNotificationCenter::largestTitle - 1, u'x') + u"\u2026"_s;
        QTest::newRow("long, cut between a surrogate pair")
            << QString(UserNotificationCenter::largestTitle - 2, u'x') + u"\U0001F600tail"_s
            << QString(UserNotificationCenter::largestTitle - 2, u'x') + u"\u2026"_s;
    }
    void notificationTextsAreOneLineOfPlainText()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        Harness h;
        auto container = TindrelPersistence::makeContainer(h.folder.path());
        QVERIFY(container);
        ModelContext &context = *(*container)->mainContext();
        NotificationCenter posts;
        TindrelTaskPersistence persistence(h.scheduler.get(), &posts);
        TindrelTask *task = context.insert(makeTask(title, local(2026, 3, 2, 18), {reminder(TaskReminderTiming::makeAtDeadline(), 9)}));
        task->setSubject(u"History\x1b\u202E"_s);
        persistence.saveAndSynchronize(task, context);
        QVERIFY(h.settle());
        h.clock.setNow(local(2026, 3, 2, 9, 0));
        QTRY_COMPARE_WITH_TIMEOUT(h.server.calls.size(), 1, busAnswerTimeout);
        const FakeNotificationServer::Call call = h.server.calls.constFirst();
        QCOMPARE(call.summary, shown);
        QVERIFY2(call.body.startsWith(u"History ·"_s), qPrintable(call.body));
    }

    void snoozeIntervals_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("scheduled");
        QTest::newRow("below the minimum") << 30.0 << 60.0;
        QTest::newRow("one hour") << 3600.0 << 3600.0;
        QTest::newRow("tomorrow") << 86400.0 << 86400.0;
    }
    void snoozeIntervals()
    {
        QFETCH(double, asked);
        QFETCH(double, scheduled);
        Harness h(false); // a snooze does not consult the permission
        NotificationContent content{QStringLiteral("T"), QStringLiteral("B"), QString(), {}, false};
        h.scheduler->snooze(content, asked);
        QVERIFY(h.settle());
        QCOMPARE(h.center->pendingRequests().size(), 1);
        const NotificationRequest request = h.center->pendingRequests().constFirst();
        QVERIFY(request.identifier.startsWith(QStringLiteral("tindrel.snooze.")));
        QCOMPARE(request.trigger.fireDate, h.clock.now().addingSeconds(scheduled));
        QCOMPARE(request.content.categoryIdentifier, TaskReminderScheduler::categoryIdentifier);
        QVERIFY(request.content.defaultSound);
    }

    void reconciliationKeepsTheEarliest48()
    {
        Harness h;
        QVERIFY(h.server.isRegistered());
        QList<TaskReminderTaskSnapshot> snapshots;
        for (int t = 0; t < 5; ++t) {
            TaskReminderTaskSnapshot s;
            s.id = QUuid::createUuid();
            s.title = QStringLiteral("Task %1").arg(t);
            s.deadline = local(2026, 4, 1, 12);
            s.hasDeadline = true;
            for (int r = 0; r < 20; ++r)
                s.reminders.append(reminder(TaskReminderTiming::makeDaysBefore(r), 9 + t % 3, r));
            snapshots.append(s);
        }
        // A snooze of an active task is kept and not counted; one of a completed task goes.
        TaskReminderTaskSnapshot done = snapshots.constFirst();
        done.id = QUuid::createUuid();
        done.isCompleted = true;
        snapshots.append(done);
        const QString activeSnooze = TaskReminderScheduler::taskRequestPrefix +
                                     TaskReminderScheduler::uuidText(snapshots.at(1).id) + QStringLiteral(".snooze.X");
        const QString doneSnooze = TaskReminderScheduler::taskRequestPrefix + TaskReminderScheduler::uuidText(done.id) +
                                   QStringLiteral(".snooze.Y");
        const QString loose = QStringLiteral("tindrel.snooze.Z");
        for (const QString &id : {activeSnooze, doneSnooze, loose})
            QVERIFY(h.center->add({id, {}, NotificationTrigger::makeTimeInterval(600, h.clock.now())}));

        h.scheduler->reconcile(snapshots, 48);
        QVERIFY(h.settle());
        const QStringList pending = h.pending();
        QCOMPARE(pending.size(), 48 + 2);
        QVERIFY(pending.contains(activeSnooze));
        QVERIFY(pending.contains(loose));
        QVERIFY(!pending.contains(doneSnooze));

        const auto expected = TaskReminderScheduler::candidates(snapshots, h.clock.now(), 48, london());
        QCOMPARE(expected.size(), 48);
        Date latestKept;
        for (const auto &c : expected) {
            QVERIFY(pending.contains(TaskReminderScheduler::requestIdentifier(snapshots.at(c.snapshot).id, c.reminder.id)));
            latestKept = std::max(latestKept, c.fireDate);
        }
        // Nothing left out fires earlier than the last one kept.
        for (const auto &c : TaskReminderScheduler::candidates(snapshots, h.clock.now(), 1000, london())) {
            const QString id = TaskReminderScheduler::requestIdentifier(snapshots.at(c.snapshot).id, c.reminder.id);
            QVERIFY(pending.contains(id) || c.fireDate >= latestKept);
        }

        // Without permission every task request goes, snoozes too; loose snoozes stay.
        h.center->setNotificationsEnabled(false);
        h.scheduler->reconcile(snapshots, 48);
        QVERIFY(h.settle());
        QCOMPARE(h.pending(), QStringList{loose});
    }

    void candidatesOnePerTaskAndMinute()
    {
        TaskReminderTaskSnapshot s;
        s.id = QUuid::createUuid();
        s.deadline = local(2026, 4, 1, 12);
        s.hasDeadline = true;
        const TaskReminder first = reminder(TaskReminderTiming::makeDaysBefore(0), 9);
        s.reminders = {first, reminder(TaskReminderTiming::makeAtDeadline(), 9)};
        const auto kept = TaskReminderScheduler::candidates({s}, local(2026, 3, 1, 8), 48, london());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.constFirst().reminder, first);
    }

    void requestIdentifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("hasTask");
        QTest::addColumn<bool>("isSnooze");
        const QString task = QStringLiteral("6F1C2B9E-2D1A-4C55-9E0F-0123456789AB");
        QTest::newRow("reminder") << QStringLiteral("tindrel.task.%1.%1").arg(task) << true << false;
        QTest::newRow("task snooze") << QStringLiteral("tindrel.task.%1.snooze.%1").arg(task) << true << true;
        QTest::newRow("loose snooze") << QStringLiteral("tindrel.snooze.%1").arg(task) << false << false;
        QTest::newRow("no dot after the task") << QStringLiteral("tindrel.task.%1").arg(task) << false << false;
        QTest::newRow("not a UUID") << QStringLiteral("tindrel.task.nope.%1").arg(task) << false << false;
    }
    void requestIdentifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, hasTask);
        QFETCH(bool, isSnooze);
        QCOMPARE(TaskReminderScheduler::taskID(identifier).has_value(), hasTask);
        QCOMPARE(TaskReminderScheduler::isSnoozeRequest(identifier), isSnooze);
    }

    void synchronisationRemovesThenSchedulesAndInactiveOnlyRemoves()
    {
        Harness h;
        QVERIFY(h.server.isRegistered());
        TaskReminderTaskSnapshot s;
        s.id = QUuid::createUuid();
        s.deadline = local(2026, 4, 1, 12);
        s.hasDeadline = true;
        // Same minute twice: a synchronisation does not merge them.
        s.reminders = {reminder(TaskReminderTiming::makeDaysBefore(0), 9), reminder(TaskReminderTiming::makeAtDeadline(), 9),
                       reminder(TaskReminderTiming::makeCustom(local(2026, 2, 1, 9)), 9)};
        h.scheduler->synchronize(s);
        QVERIFY(h.settle());
        QCOMPARE(h.pending().size(), 2);
        s.isCompleted = true;
        h.scheduler->synchronize(s);
        QVERIFY(h.settle());
        QVERIFY(h.pending().isEmpty());
    }

    void operationsRunInCallOrder()
    {
        ReminderOperationQueue queue;
        QStringList order;
        Gate gate; // the first operation waits on the notification centre until the test opens it
        const ReminderOperationQueue::Operation first = [&]() -> QCoro::Task<void> {
            co_await Gate::Await{&gate};
            order.append(QStringLiteral("synchronise"));
        };
        const ReminderOperationQueue::Operation second = [&]() -> QCoro::Task<void> {
            order.append(QStringLiteral("reconcile"));
            co_return;
        };
        const ReminderOperationQueue::Operation third = [&]() -> QCoro::Task<void> {
            order.append(QStringLiteral("remove"));
            co_return;
        };
        queue.run(first);
        queue.run(second);
        queue.run(third);
        QCoreApplication::processEvents();
        QVERIFY(order.isEmpty());
        QVERIFY(!queue.isIdle());
        QVERIFY(gate.waiting);
        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(queue.isIdle(), busAnswerTimeout);
        QCOMPARE(order, (QStringList{QStringLiteral("synchronise"), QStringLiteral("reconcile"), QStringLiteral("remove")}));
    }

    void startUpFiresWhatIsLessThanADayLate()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("PendingReminders.json"));
        const Date now = local(2026, 3, 10, 12);
        const auto request = [](const QString &id, Date when) {
            return NotificationRequest{id, {id, QString(), TaskReminderScheduler::categoryIdentifier, {}, true},
                                       NotificationTrigger::makeCalendar(london().components(when))}
                .toJson();
        };
        const QJsonArray pending{request(QStringLiteral("tindrel.task.hours-late"), now.addingSeconds(-7200)),
                                 request(QStringLiteral("tindrel.task.days-late"), now.addingSeconds(-2 * 86400)),
                                 request(QStringLiteral("tindrel.task.future"), now.addingSeconds(3600))};
        QVERIFY(AppPaths::writeFileAtomically(
            file, QJsonDocument(QJsonObject{{QStringLiteral("pending"), pending}}).toJson()));

        FakeNotificationServer server;
        ManualClock clock(now);
        auto defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
        UserNotificationCenter center(&clock, [] { return london(); }, defaults, file, QDBusConnection::sessionBus(),
                                      FakeNotificationServer::serviceName);
        center.start();
        QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), 1, busAnswerTimeout);
        QCOMPARE(server.calls.constFirst().summary, QStringLiteral("tindrel.task.hours-late"));
        QCOMPARE(center.pendingRequests().size(), 1);
        QCOMPARE(center.pendingRequests().constFirst().identifier, QStringLiteral("tindrel.task.future"));
    }

    void wakingFromSleep_data()
    {
        QTest::addColumn<double>("slept");
        QTest::addColumn<int>("shown");
        QTest::newRow("hours past the reminder") << 3.0 * 3600 << 1;
        QTest::newRow("two days past the reminder") << 2.0 * 86400 << 0;
    }
    void wakingFromSleep()
    {
        QFETCH(double, slept);
        QFETCH(int, shown);
        Harness h;
        QVERIFY(h.server.isRegistered());
        const Date due = h.clock.now().addingSeconds(600);
        QVERIFY(h.center->add({QStringLiteral("tindrel.task.sleep"), {QStringLiteral("Sleep"), {}, {}, {}, true},
                               NotificationTrigger::makeCalendar(london().components(due))}));
        // The machine sleeps through the reminder: no timer ran until it wakes.
        h.clock.jumpTo(due.addingSeconds(slept));
        h.clock.fireDue();
        QCOMPARE(h.center->pendingRequests().size(), 0);
        // A marker shown now arrives after anything the wake-up sent on the same connection.
        QVERIFY(h.center->add({QStringLiteral("tindrel.task.marker"), {QStringLiteral("Marker"), {}, {}, {}, true},
                               NotificationTrigger::makeTimeInterval(0, h.clock.now())}));
        h.clock.fireDue();
        QTRY_COMPARE_WITH_TIMEOUT(h.server.calls.size(), shown + 1, busAnswerTimeout);
        QCOMPARE(h.server.calls.constLast().summary, QStringLiteral("Marker"));
        if (shown)
            QCOMPARE(h.server.calls.constFirst().summary, QStringLiteral("Sleep"));
    }

    void timeZoneChangeMovesWallClockReminders()
    {
        Harness h;
        QVERIFY(h.server.isRegistered());
        // 10:00 on 1 March, wall-clock time: 10:00 UTC in London, 01:00 UTC in Tokyo.
        QVERIFY(h.center->add({QStringLiteral("tindrel.task.zone"), {QStringLiteral("Zone"), {}, {}, {}, true},
                               NotificationTrigger::makeCalendar({2026, 3, 1, 10, 0, 0, 0})}));
        h.clock.advance(60);
        QCOMPARE(h.server.calls.size(), 0);
        // Flying to Tokyo: 10:00 there has passed seven hours ago, within the day a late reminder is still shown.
        h.zone = "Asia/Tokyo";
        h.clock.advance(60);
        QTRY_COMPARE_WITH_TIMEOUT(h.server.calls.size(), 1, busAnswerTimeout);
        QCOMPARE(h.server.calls.constFirst().summary, QStringLiteral("Zone"));
        QVERIFY(h.center->pendingRequests().isEmpty());
    }

    void delegateAnswers()
    {
        Harness h;
        QVERIFY(h.server.isRegistered());
        QVERIFY(!h.delegate->applicationShouldTerminateAfterLastWindowClosed());
        QVERIFY(h.delegate->applicationShouldHandleReopen(true));
        QCOMPARE(h.reopened, 0);
        QVERIFY(h.delegate->applicationShouldHandleReopen(false));
        QCOMPARE(h.reopened, 1);
        QCOMPARE(TindrelAppDelegate::snoozeInterval(QStringLiteral("TINDREL_SNOOZE_ONE_HOUR")), 3600.0);
        QCOMPARE(TindrelAppDelegate::snoozeInterval(QStringLiteral("TINDREL_SNOOZE_TOMORROW")), 86400.0);
        QVERIFY(!TindrelAppDelegate::snoozeInterval(QStringLiteral("default")));
        bool completed = false;
        h.delegate->didReceive({QStringLiteral("default"), {}}, [&] { completed = true; });
        QVERIFY(completed);
        QVERIFY(h.pending().isEmpty());
    }

    void realServerShowsAReminder()
    {
        // The session's own daemon answers for org.freedesktop.Notifications.
        QTemporaryDir folder;
        ManualClock clock(local(2026, 3, 1, 8));
        auto defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
        defaults->setBoolean(UserNotificationCenter::notificationsEnabledKey, true);
        UserNotificationCenter center(&clock, [] { return london(); }, defaults,
                                      folder.filePath(QStringLiteral("PendingReminders.json")));
        TaskReminderScheduler scheduler(&center, &clock, [] { return london(); });
        scheduler.configureCategories();
        center.start();
        QSignalSpy delivered(&center, &UserNotificationCenter::delivered);
        TaskReminderTaskSnapshot s;
        s.id = QUuid::createUuid();
        s.title = QStringLiteral("Lab report");
        s.deadline = local(2026, 3, 2, 18);
        s.hasDeadline = true;
        s.reminders = {reminder(TaskReminderTiming::makeAtDeadline(), 9)};
        bool done = false;
        auto status = NotificationAuthorizationStatus::notDetermined;
        // The closure outlives the coroutine: its captures are read after each suspension.
        const auto flow = [&]() -> QCoro::Task<void> {
            auto read = scheduler.authorizationStatus();
            status = co_await read;
            auto synchronized = scheduler.synchronize(s);
            co_await synchronized;
            done = true;
        };
        auto running = flow();
        QTRY_VERIFY_WITH_TIMEOUT(done, busAnswerTimeout);
        QCOMPARE(status, NotificationAuthorizationStatus::authorized);
        clock.setNow(local(2026, 3, 2, 9));
        QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, busAnswerTimeout);
        QVERIFY(delivered.constFirst().at(1).toUInt() > 0);
    }
};

TINDREL_TEST_MAIN(tst_reminderscheduler)
#include "tst_reminderscheduler.moc"
