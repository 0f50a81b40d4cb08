#include "TestMain.h"

#include "../../WritingProcess/WritingProcessFakes.h"

#include "Desktop/Tray/MacMenuBarRanking.h"
#include "Desktop/Tray/MacMenuBarState.h"
#include "Desktop/Window/MacRoutes.h"
#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Theme/TindrelLocalization.h"
#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

namespace {

const Date now = Date::fromUnixTime(1772352000); // 2026-03-01 08:00 UTC
constexpr double day = 86400;

struct TaskSpec
{
    QString title;
    qint64 importance = 1;
    std::optional<double> dueIn; // days from now
    bool hasDeadline = true;
    double createdAgo = 10; // days
    QString id = {};
    bool completed = false;
};

std::unique_ptr<TindrelTask> makeTask(const TaskSpec &s)
{
    const QUuid id = s.id.isEmpty() ? QUuid::createUuid() : QUuid::fromString(s.id);
    const std::optional<Date> deadline = s.dueIn ? std::optional(now.addingSeconds(*s.dueIn * day)) : std::nullopt;
    return std::make_unique<TindrelTask>(id, s.title, u"Physics"_s, TaskType::assignment, deadline,
                                         s.hasDeadline && deadline, true, ProgressState::percentage(0), QString(),
                                         now.addingSeconds(-s.createdAgo * day), s.completed, std::nullopt,
                                         s.importance, std::nullopt);
}

} // namespace

class tst_menubarpanelstate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    ManualClock m_clock{now};
    NotificationCenter m_center;
    QString m_storeFolder;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<MacRoutes> m_routes;
    std::optional<ManageBacConnectionSnapshot> m_stored;
    QStringList m_calls;

    std::unique_ptr<MacMenuBarState> makeState()
    {
        return std::make_unique<MacMenuBarState>(MacMenuBarState::Services{
            &m_clock, &m_center, m_routes.get(), [this] { return m_stored; },
            [this] {
                // What the main window will find once it comes up.
                m_calls << u"open:task=%1 sync=%2"_s.arg(m_routes->takePendingTask() ? u"yes"_s : u"no"_s,
                                                        m_routes->pendingSync() ? m_routes->pendingSync()->mode : u"-"_s);
                m_routes->clearPendingSync();
            },
            [this] { m_calls << u"ask"_s; }, [this] { m_calls << u"quit"_s; }});
    }
    ModelContext &context() { return *m_container->mainContext(); }

private Q_SLOTS:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s}); }
    void init()
    {
        m_storeFolder = m_folder.path() + u"/"_s + QUuid::createUuid().toString(QUuid::Id128);
        m_container = std::move(*TindrelPersistence::makeContainer(m_storeFolder));
        m_routes = std::make_unique<MacRoutes>(&m_center);
        m_stored.reset();
        m_calls.clear();
    }

    void ranking_data()
    {
        QTest::addColumn<QList<TaskSpec>>("tasks");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("only open tasks count") << QList<TaskSpec>{{u"done"_s, 2, 1, true, 1, {}, true}, {u"open"_s}}
                                              << QStringList{u"open"_s};
        QTest::newRow("high undated before medium due tomorrow")
            << QList<TaskSpec>{{u"medium"_s, 1, 1}, {u"high"_s, 2, std::nullopt}} << QStringList{u"high"_s, u"medium"_s};
        QTest::newRow("switched-off deadline sorts as undated")
            << QList<TaskSpec>{{u"off"_s, 1, 0.5, false}, {u"dated"_s, 1, 30}, {u"none"_s, 1, std::nullopt, false, 20}}
            << QStringList{u"dated"_s, u"off"_s, u"none"_s};
        QTest::newRow("earlier deadline first, overdue included")
            << QList<TaskSpec>{{u"later"_s, 0, 3}, {u"overdue"_s, 0, -2}, {u"soon"_s, 0, 1}}
            << QStringList{u"overdue"_s, u"soon"_s, u"later"_s};
        QTest::newRow("same deadline: newer created first")
            << QList<TaskSpec>{{u"old"_s, 1, 2, true, 9}, {u"new"_s, 1, 2, true, 1}} << QStringList{u"new"_s, u"old"_s};
        QTest::newRow("all equal: smaller identifier text first")
            << QList<TaskSpec>{{u"b"_s, 1, 2, true, 3, u"{BBBBBBBB-0000-0000-0000-000000000000}"_s},
                               {u"a"_s, 1, 2, true, 3, u"{aaaaaaaa-0000-0000-0000-000000000000}"_s}}
            << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("importance out of range ranks as medium")
            << QList<TaskSpec>{{u"low"_s, 0, 1}, {u"odd"_s, 7, 2}, {u"high"_s, 2, 3}}
            << QStringList{u"high"_s, u"odd"_s, u"low"_s};
    }
    void ranking()
    {
        QFETCH(QList<TaskSpec>, tasks);
        QFETCH(QStringList, order);
        std::vector<std::unique_ptr<TindrelTask>> owned;
        QList<TindrelTask *> list;
        for (const TaskSpec &spec : tasks) {
            owned.push_back(makeTask(spec));
            list.append(owned.back().get());
        }
        QStringList titles;
        for (TindrelTask *task : MacMenuBarRanking::rankedOpenTasks(list))
            titles << task->title();
        QCOMPARE(titles, order);

        // The panel's live query shows the same order from the store.
        for (const TaskSpec &spec : tasks)
            context().insert(makeTask(spec));
        QVERIFY(context().save());
        auto state = makeState();
        state->setContext(&context());
        QCOMPARE(state->openTaskCount(), order.size());
        QStringList shown;
        for (const QVariant &row : state->rows())
            shown << row.toMap().value(u"title"_s).toString();
        QCOMPARE(shown, order.mid(0, 2));
    }

    // The student's deadlines are whole days at their start; only the time a school deadline carries is shown.
    void rowsShowAClockTimeOnlyWhereOneWasGiven()
    {
        qputenv("TZ", "UTC");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto state = makeState();
        state->setContext(&context());
        context().insert(makeTask({u"Own essay"_s, 2, 1.0 - 8.0 / 24})); // Mar 2, 00:00
        TindrelTask *school = context().insert(makeTask({u"School lab"_s, 1, 2.0 + 6.5 / 24})); // Mar 3, 14:30
        school->setExternalSourceRawValue(u"manageBac"_s);
        QVERIFY(context().save());
        QTRY_COMPARE(state->rows().size(), 2);
        const QVariantList rows = state->rows();
        QCOMPARE(rows.at(0).toMap().value(u"deadlineText"_s).toString(), u"3/2"_s);
        QCOMPARE(rows.at(1).toMap().value(u"deadlineText"_s).toString().replace(QChar(0x202F), u' '), u"3/3 2:30 PM"_s);
        QLocale::setDefault(QLocale::c());
    }

    void rowsShowTwoCountAllAndFollowTheStore()
    {
        auto state = makeState();
        state->setContext(&context());
        QCOMPARE(state->openTaskCount(), 0);
        QVERIFY(state->rows().isEmpty());

        TindrelTask *overdue = context().insert(makeTask({u"Lab report"_s, 2, -1.0 / 24 / 60}));
        context().insert(makeTask({u"Essay"_s, 1, 2, false}));
        for (int i = 0; i < 3; ++i)
            context().insert(makeTask({u"Reading %1"_s.arg(i), 0, double(i + 1)}));
        QVERIFY(context().save());
        QTRY_COMPARE(state->openTaskCount(), 5);
        QCOMPARE(state->openTaskCountText(), u"5"_s);
        const QVariantList rows = state->rows();
        QCOMPARE(rows.size(), 2);
        const QVariantMap first = rows.at(0).toMap();
        QCOMPARE(first.value(u"title"_s).toString(), u"Lab report"_s);
        QCOMPARE(first.value(u"isHigh"_s).toBool(), true);
        QCOMPARE(first.value(u"priorityTitle"_s).toString(), u"High"_s);
        QCOMPARE(first.value(u"isOverdue"_s).toBool(), true); // a minute in the past
        QVERIFY(!first.value(u"deadlineText"_s).toString().isEmpty());
        const QVariantMap second = rows.at(1).toMap();
        QCOMPARE(second.value(u"title"_s).toString(), u"Essay"_s);
        QCOMPARE(second.value(u"isHigh"_s).toBool(), false);
        QCOMPARE(second.value(u"deadlineText"_s).toString(), QString()); // stored deadline, switched off

        overdue->setIsCompleted(true);
        QVERIFY(context().save());
        QTRY_COMPARE(state->openTaskCount(), 4);
        QCOMPARE(state->rows().at(0).toMap().value(u"title"_s).toString(), u"Essay"_s);
    }

    // The panel's list asks the store for the open rows alone: finished, archived and deleted
    // tasks are never built for it.
    void theOpenTasksAreReadFromTheStoreAlone()
    {
        for (int i = 0; i < 3; ++i)
            context().insert(makeTask({u"Open %1"_s.arg(i), 1, double(i + 1)}));
        for (int i = 0; i < 4; ++i)
            context().insert(makeTask({.title = u"Done %1"_s.arg(i), .completed = true}));
        context().insert(makeTask({u"Archived"_s}))->setArchivedDate(now);
        context().insert(makeTask({u"Deleted"_s}))->setDeletedDate(now);
        QVERIFY(context().save());
        m_container.reset();
        m_container = std::move(*TindrelPersistence::makeContainer(m_storeFolder));

        auto state = makeState();
        state->setContext(&context());
        QCOMPARE(state->openTaskCount(), 3);
        QCOMPARE(context().heldRecordCount(), 3);
        QCOMPARE(state->rows().at(0).toMap().value(u"title"_s).toString(), u"Open 0"_s);
    }

    void rowAndSyncLeaveTheirRequestBeforeTheWindowIsAsked()
    {
        auto state = makeState();
        state->setContext(&context());
        const QUuid id = context().insert(makeTask({u"Essay"_s}))->id();
        QVERIFY(context().save());

        state->openTask(id.toString(QUuid::WithoutBraces));
        state->sync(u"full"_s); // not connected: no sync buttons, nothing happens
        state->connectAccount();
        QCOMPARE(m_calls, (QStringList{u"open:task=yes sync=-"_s, u"open:task=no sync=-"_s}));

        m_calls.clear();
        m_stored = ManageBacConnectionSnapshot{u"school.example"_s, now.addingSeconds(-3600)};
        m_center.post(NotificationNames::manageBacConnectionDidChange);
        QVERIFY(state->isConnected());
        QVERIFY(!state->lastSyncText().isEmpty());
        state->sync(u"full"_s);
        state->sync(u"quick"_s);
        state->sync(u"everything"_s);
        QCOMPARE(m_calls, (QStringList{u"open:task=no sync=full"_s, u"open:task=no sync=quick"_s}));

        m_stored.reset();
        m_center.post(NotificationNames::manageBacConnectionDidChange);
        QVERIFY(!state->isConnected());
        QCOMPARE(state->lastSyncText(), QString());
    }

    void stripFollowsTheRecorderAndItsCountdown()
    {
        QTemporaryDir dir;
        auto clock = std::make_shared<ManualClock>(Date(800000000));
        WritingProcessEnvironment env;
        env.clock = clock;
        env.capture = std::make_shared<FakeScreenCapture>();
        env.screens = [] { return QList<WritingScreenInfo>{{7, u"Laptop"_s, QSizeF(320, 200), 1.0}}; };
        env.inputMonitor = new FakeInputMonitor;
        env.systemObserver = new WritingSystemObserver;
        env.inputConsent = [] { return false; };
        env.allowHeic = false;
        WritingProcessController recorder(WritingProcessStorage(dir.filePath(u"wp"_s)), std::move(env));
        const WritingProject project = recorder.createProject(u"History essay"_s, std::nullopt, std::nullopt, 30);

        auto state = makeState();
        state->setWritingProcess(&recorder);
        QVERIFY(!state->stripVisible());
        QCoro::waitFor(recorder.startRecording(project.id));
        QVERIFY(state->stripVisible());
        QVERIFY(state->stripRecording());
        QCOMPARE(state->stripTitle(), u"History essay"_s);
        QCOMPARE(state->stripProgress(), u"1 shots · next in 30s"_s);
        QCOMPARE(state->pauseTitle(), u"Pause"_s);
        clock->advance(3);
        QCOMPARE(state->stripProgress(), u"1 shots · next in 27s"_s);

        state->togglePause();
        QVERIFY(!state->stripRecording());
        QCOMPARE(state->pauseTitle(), u"Resume"_s);
        clock->advance(5);
        QCOMPARE(state->stripProgress(), u"1 shots · next in 27s"_s); // paused: the countdown stands

        // Resuming twice over a pause must not leave two one-second timers counting.
        state->togglePause();
        state->togglePause();
        state->togglePause();
        QVERIFY(state->stripRecording());
        clock->advance(2);
        QCOMPARE(state->stripProgress(), u"1 shots · next in 25s"_s);

        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans"_s});
        QCOMPARE(state->stripProgress(), u"1 张 · 距下次 25s"_s);
        QCOMPARE(state->stopTitle(), u"结束录制"_s);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});

        state->stopRecording();
        QVERIFY(!state->stripVisible());
    }
};

TINDREL_TEST_MAIN(tst_menubarpanelstate)
#include "tst_menubarpanelstate.moc"
