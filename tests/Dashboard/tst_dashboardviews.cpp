// The home dashboard and the planning pages over a real store of some forty tasks in six
// subjects: the upkeep's triggers, completion from a row, and every screen in light and dark.
#include "Dashboard/DashboardCalendarState.h"
#include "Dashboard/DashboardResultsState.h"
#include "Dashboard/HomeDashboardState.h"
#include "Dashboard/DashboardWeek.h"
#include "Dashboard/PlanningPageState.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelQmlSingleton.h"

#include "FixedProfileStorage.h"
#include "QmlFilesRead.h"
#include "QmlScene.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <atomic>
#include <functional>
#include <utility>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)

namespace {
QStringList &warnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previous = nullptr;
void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("portal")))
        warnings().append(message);
    if (previous)
        previous(type, context, message);
}

QQuickItem *findItem(QQuickItem *item, const char *objectName)
{
    if (item->objectName() == QLatin1String(objectName))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

/**
 * The window once the scroller holding `item` has brought it `above` points below the window's top
 * and two frames in a row agree; null when no scroller holds it or the frames never settle.
 */
QImage settledAt(QQuickWindow &window, QQuickItem *item, qreal above)
{
    QQuickItem *scroller = item;
    while (scroller && !scroller->inherits("QQuickFlickable"))
        scroller = scroller->parentItem();
    if (!scroller)
        return {};
    QImage image;
    const bool settled = QTest::qWaitFor([&] {
        const qreal top = item->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        scroller->setProperty("contentY", std::max(0.0, top - above));
        const QImage next = window.grabWindow();
        return std::exchange(image, next) == next;
    }, 10000);
    return settled ? image : QImage();
}

/** A store of tasks a student in the last IB year has in mid-December, on a pinned clock. */
struct DashboardWorld
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    NotificationCenter center;
    ManualClock clock;
    Calendar calendar;
    CalendarSource calendarSource{[this] { return calendar; }};
    TindrelTaskPersistence persistence{nullptr, &center};
    std::unique_ptr<RecurringTaskEngine> engine;
    std::unique_ptr<TaskServices> services;
    QList<TindrelTask *> tasks;
    QList<TindrelTask *> results;

    /** `filled` false: a student who has not synced yet, whose tasks `fill()` brings later. */
    explicit DashboardWorld(const QLocale &locale, bool filled = true)
        : clock(Date(0)), calendar(QTimeZone("Europe/Berlin"), locale)
    {
        DateComponents c;
        c.year = 2026; c.month = 12; c.day = 16; c.hour = 10; c.minute = 0; c.second = 0;
        clock.setNow(*calendar.date(c));
        container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")),
                                                   TindrelPersistence::models()).value());
        engine = std::make_unique<RecurringTaskEngine>(&clock, [this] { return calendar; }, &persistence);
        services = std::make_unique<TaskServices>(TaskServices::Parts{&clock, &calendarSource, &persistence, nullptr,
                                                                      engine.get()});
        services->setContext(container->mainContext());
        if (filled)
            fill();
    }

    /** The fixture's tasks, their days moved by `shiftDays` (a sync that brings nothing for this week). */
    void fill(int shiftDays = 0)
    {
        const QStringList subjects{"Physics HL", "Mathematics AA HL", "English A Literature", "Chemistry SL",
                                   "History SL", "Spanish B"};
        const QStringList kinds{"Lab report", "Problem set", "Essay draft", "Revision notes", "Reading", "Oral practice",
                                "Past paper"};
        ModelContext &context = *container->mainContext();
        for (int i = 0; i < 40; ++i) {
            const QString subject = subjects.at(i % subjects.size());
            const int offset = (i * 5) % 17 - 5 + shiftDays; // from five days ago to eleven ahead
            const Date deadline = calendar.adding(Calendar::Unit::Hour, 9 + i % 9,
                                                  calendar.adding(Calendar::Unit::Day, offset, calendar.startOfDay(clock.now())));
            const bool progress = i % 3 == 0;
            const TaskType type = std::array{TaskType::assignment, TaskType::practical, TaskType::revision, TaskType::ia,
                                             TaskType::exam, TaskType::tok}[i % 6];
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), kinds.at(i % kinds.size()) + QStringLiteral(" · ") + subject.section(u' ', 0, 0),
                subject, type, deadline, i % 8 != 7, progress, ProgressState::percentage(0.1 * (i % 10)), QString(),
                clock.now().addingSeconds(-86400.0 * (40 - i)), i % 4 == 3, std::nullopt, i % 3, std::nullopt);
            if (i % 4 == 3)
                task->setCompletedDate(clock.now().addingSeconds(-3600.0 * i));
            if (i % 5 == 1)
                task->setPlannedDate(calendar.adding(Calendar::Unit::Day, shiftDays, clock.now()), calendar);
            task->setEstimatedMinutes(30 + 15 * (i % 5));
            if (i == 4)
                task->setIsPinned(true);
            tasks.append(context.insert(std::move(task)));
        }
        // Results the school reported for five finished assessments.
        const QStringList graded{"Physics HL", "Mathematics AA HL", "Physics HL", "History SL", "English A Literature"};
        for (int i = 0; i < graded.size(); ++i) {
            const Date due = calendar.adding(Calendar::Unit::Day, -3 * i - 2 + shiftDays, calendar.startOfDay(clock.now()));
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Unit test %1 · %2").arg(i + 1).arg(graded.at(i).section(u' ', 0, 0)),
                graded.at(i), TaskType::exam, calendar.adding(Calendar::Unit::Hour, 9, due), true, false,
                ProgressState::percentage(0), QString(), clock.now().addingSeconds(-86400.0 * (30 + i)), true,
                due, 1, std::nullopt);
            task->setExternalSourceRawValue(QStringLiteral("manageBac"));
            task->setRemoteGradeText(QString::number(7 - i % 3));
            task->setRemoteScoreEarned(20 - 2 * i);
            task->setRemoteScorePossible(24);
            results.append(context.insert(std::move(task)));
        }
        if (!context.save())
            qFatal("the fixture store cannot be saved");
    }
};

/** The profile store of the student the home page greets, over the world's folder. */
std::unique_ptr<TindrelStore> anaLimasStore(DashboardWorld &world)
{
    auto defaults = std::make_shared<TypedDefaults>(world.dir.filePath(QStringLiteral("profile/defaults.ini")));
    return std::make_unique<TindrelStore>(fixedProfileStorage({QStringLiteral("TOK")}), true, defaults, [](auto, QObject *, std::function<void()>) {});
}
/**
 * Incubation a little at a time: two milliseconds a frame, so that what a Loader makes asynchronously spans many
 * frames and their polish passes, as on a loaded machine.
 */
class SlowIncubator : public QQmlIncubationController
{
public:
    void attach(QQuickWindow *window)
    {
        m_window = window;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            if (incubatingObjectCount() > 0) {
                incubateFor(2);
                m_window->update();
            }
        });
    }

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (count > 0 && m_window)
            m_window->update();
    }

private:
    QQuickWindow *m_window = nullptr;
};
/** Lets nothing be made asynchronously: what is loaded that way stays loading until made at once. */
class StalledIncubator : public QQmlIncubationController
{
};

/** Every figure the home shows, to compare two ways of reaching them. */
QVariantMap figures(const HomeDashboardState &home)
{
    return {{QStringLiteral("hasTasks"), home.hasTasks()},
            {QStringLiteral("focus"), home.focus()},
            {QStringLiteral("focusAdvice"), home.focusAdvice()},
            {QStringLiteral("progress"), home.upcomingProgressTasks()},
            {QStringLiteral("timeline"), home.upcomingTimelineItems()},
            {QStringLiteral("subjects"), home.subjectProgress()},
            {QStringLiteral("completion"), home.taskCompletion()},
            {QStringLiteral("insights"), home.insights()},
            {QStringLiteral("today"), home.todaySummary()},
            {QStringLiteral("week"), home.weekSummary()}};
}

/** The world's store opened again: nothing of it in memory yet. */
void reopen(DashboardWorld &world)
{
    const QString path = world.container->path();
    world.services->setContext(nullptr);
    world.tasks.clear();
    world.results.clear();
    world.container.reset();
    world.container = std::move(ModelContainer::open(path, TindrelPersistence::models()).value());
    world.services->setContext(world.container->mainContext());
}

} // namespace

class tst_dashboardviews : public QObject
{
    Q_OBJECT

    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
        previous = qInstallMessageHandler(record);
    }

    // Appearing and becoming active in one turn run the upkeep once; appearing again runs nothing.
    void upkeepRunsOncePerTrigger()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        HomeDashboardState state;
        state.setServices(world.services.get());
        state.appeared();
        state.activated();
        QTRY_COMPARE(state.upkeepRuns(), 1);
        state.appeared();
        QCoreApplication::processEvents();
        QCOMPARE(state.upkeepRuns(), 1);
        state.activated();
        QTRY_COMPARE(state.upkeepRuns(), 2);
        QVERIFY(!world.container->mainContext()->hasChanges());
    }

    // The first upkeep puts the student's deadlines at the start of their days and saves; a later
    // start finds nothing to change and writes nothing, so a read-only store shows no failure.
    void laterStartsUpkeepWritesNothing()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        {
            HomeDashboardState first;
            first.setServices(world.services.get());
            QSignalSpy saved(world.container->mainContext(), &ModelContext::didSave);
            first.appeared();
            QTRY_COMPARE(first.upkeepRuns(), 1);
            QCOMPARE(saved.size(), 1);
        }
        const QString path = world.container->path();
        world.container.reset();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); });
        world.container = std::move(ModelContainer::open(path, TindrelPersistence::models()).value());
        world.services->setContext(world.container->mainContext());
        int failures = 0;
        world.center.addObserver(NotificationNames::taskPersistenceSaveFailed, this,
                                 [&failures](const QString &, const QVariantMap &) { ++failures; });

        HomeDashboardState later;
        later.setServices(world.services.get());
        QSignalSpy saved(world.container->mainContext(), &ModelContext::didSave);
        later.appeared();
        QTRY_COMPARE(later.upkeepRuns(), 1);
        QCOMPARE(saved.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(failures, 0);
        QVERIFY(!world.container->mainContext()->hasChanges());
        world.center.removeObservers(this);
    }

    // The first figures come from the store's counts and a window of rows, without building every
    // task; they are the very figures the tasks in memory give, at the edges too: gone tasks,
    // completions on the week's first and last instant, a deadline switched off, progress read from
    // milestones or a checklist, tasks stored in another order than they were created.
    void storeFiguresMatchTheTasks()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ModelContext &context = *world.container->mainContext();
        const DashboardWeek week = DashboardWeek::containing(world.clock.now(), world.calendar);
        const Date today = world.calendar.startOfDay(world.clock.now());
        const auto add = [&](const QString &title, std::optional<Date> deadline, bool tracks, bool completed,
                             std::optional<Date> completedOn, const QString &subject = QStringLiteral("Physics HL")) {
            auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, subject, TaskType::ia, deadline,
                                                      deadline.has_value(), tracks, ProgressState::percentage(0.5),
                                                      QString(), world.clock.now().addingSeconds(-86400.0 * 50),
                                                      completed, completedOn, 1, std::nullopt);
            return context.insert(std::move(task));
        };
        add(QStringLiteral("archived"), today, true, true, week.start)->setArchivedDate(today);
        add(QStringLiteral("deleted"), today.addingSeconds(-86400), false, false, {})->setDeletedDate(today);
        add(QStringLiteral("done at the week's start"), {}, false, true, week.start);
        add(QStringLiteral("done at the week's end"), {}, true, true, week.end, QStringLiteral("Spanish B"));
        add(QStringLiteral("done just before the week"), week.end, false, true, week.start.addingSeconds(-1));
        add(QStringLiteral("done, no date"), week.start, false, true, {}, QStringLiteral("History SL"));
        add(QStringLiteral("deadline off"), today.addingSeconds(-86400), false, false, {})->setHasDeadline(false);
        add(QStringLiteral("due at midnight"), today, false, false, {});
        TindrelTask *stage = add(QStringLiteral("staged"), today.addingSeconds(86400 * 2), true, false, {});
        stage->setProgressState(ProgressState::stage(QStringLiteral("Draft")));
        TindrelTask *checklist = add(QStringLiteral("checklist"), {}, true, false, {}, QStringLiteral("Chemistry SL"));
        checklist->setUsesSubtasksForProgress(true);
        context.insert(std::make_unique<TindrelSubtask>(
            TindrelSubtask::Init{.title = QStringLiteral("one"), .isCompleted = true, .task = checklist}));
        context.insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.title = QStringLiteral("two"), .task = checklist}));
        TindrelTask *pinned = add(QStringLiteral("pinned far ahead"), today.addingSeconds(86400 * 40), false, false, {});
        pinned->setIsPinned(true);
        pinned->setImportance(2);
        // One subject tracked twice, the newer task stored last: its bar takes the newest task's tint.
        for (const auto &[type, daysAgo, done] : {std::tuple(TaskType::ee, 60.0, 0.3), std::tuple(TaskType::ia, 5.0, 0.6)}) {
            context.insert(std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("economics"), QStringLiteral("Economics HL"), type, std::nullopt,
                false, true, ProgressState::percentage(done), QString(), world.clock.now().addingSeconds(-86400.0 * daysAgo),
                false, std::nullopt, 1, std::nullopt));
            QVERIFY(context.save());
        }
        reopen(world);
        const qsizetype stored = world.container->mainContext()->fetchCount<TindrelTask>().value();
        reopen(world);

        HomeDashboardState home;
        home.setServices(world.services.get());
        const QVariantMap fromStore = figures(home);
        QVERIFY(!world.container->mainContext()->isFullyLoaded(TindrelTask::entityDescriptor()));
        QVERIFY(world.container->mainContext()->heldRecordCount() < stored);
        QCOMPARE(home.focus().value(QStringLiteral("title")).toString(), QStringLiteral("pinned far ahead"));

        QCOMPARE(home.tasks().size(), stored);
        home.refresh();
        const QVariantMap fromTasks = figures(home);
        for (auto it = fromTasks.cbegin(); it != fromTasks.cend(); ++it)
            QVERIFY2(fromStore.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // The figures that count every task are the progress card's alone, and that card lies below
    // the first screen: the first screen's figures read a window of rows, and the card's first
    // question one pass over the rows more, whichever of its figures it asks first.
    void countedFiguresWaitForTheirCard_data()
    {
        QTest::addColumn<QString>("firstAsked");
        QTest::newRow("insights") << QStringLiteral("insights");
        QTest::newRow("subject progress") << QStringLiteral("subjects");
        QTest::newRow("completion") << QStringLiteral("completion");
    }
    void countedFiguresWaitForTheirCard()
    {
        QFETCH(QString, firstAsked);
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        reopen(world);
        const ModelContext &context = *world.container->mainContext();
        HomeDashboardState home;
        home.setServices(world.services.get());
        const quint64 firstScreen = context.readQueryCount();
        QVERIFY(home.hasTasks());
        QVERIFY(!home.focus().isEmpty());
        QVERIFY(!home.upcomingProgressTasks().isEmpty());
        QVERIFY(!home.todaySummary().isEmpty());
        QCOMPARE(context.readQueryCount(), firstScreen);

        const QVariant first = figures(home).value(firstAsked);
        const quint64 counted = context.readQueryCount();
        QVERIFY(counted > firstScreen);
        const QVariantMap card = figures(home);
        QCOMPARE(context.readQueryCount(), counted);
        QCOMPARE(card.value(firstAsked), first);
        QVERIFY(!context.isFullyLoaded(TindrelTask::entityDescriptor()));

        // The tasks in memory give the same figures.
        QVERIFY(!home.tasks().isEmpty());
        home.refresh();
        QCOMPARE(figures(home), card);
    }

    // A task completed elsewhere changes the first figures as it always did: in the next turn.
    void storeFiguresFollowAnEdit()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QUuid id = world.tasks[0]->id();
        reopen(world);
        HomeDashboardState home;
        home.setServices(world.services.get());
        const QString before = home.insights().first().toMap().value(QStringLiteral("value")).toString();
        QSignalSpy changed(&home, &HomeDashboardState::figuresChanged);
        ModelContext &context = *world.container->mainContext();
        TindrelTask *task = context.record<TindrelTask>(id);
        QVERIFY(task && !task->isCompleted());
        task->setCompleted(true, false);
        QVERIFY(context.save());
        QCOMPARE(changed.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(home.insights().first().toMap().value(QStringLiteral("value")).toString(),
                 QString::number(before.toInt() + 1));
    }

    // A row applies the state its button names: a task completed elsewhere is never reopened.
    void completionKeepsTheStateItNames()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        HomeDashboardState home;
        home.setServices(world.services.get());
        PlanningPageState planning;
        planning.setServices(world.services.get());
        TindrelTask *done = world.tasks[3];
        TindrelTask *open = world.tasks[0];
        QVERIFY(done->isCompleted());
        const QString doneID = done->id().toString(QUuid::WithoutBraces);
        const QString openID = open->id().toString(QUuid::WithoutBraces);
        QVERIFY(!home.complete(doneID));
        QVERIFY(!planning.setCompleted(doneID, true));
        QVERIFY(done->isCompleted());

        QVERIFY(home.complete(openID));
        QVERIFY(open->isCompleted());
        QVERIFY(open->completedDate());
        QVERIFY(!world.container->mainContext()->hasChanges());
        QVERIFY(!home.complete(openID));
        QTRY_VERIFY(home.focus().value(QStringLiteral("id")).toString() != openID);

        QCOMPARE(home.openableTask(QUuid::createUuid().toString(QUuid::WithoutBraces)), QString());
        QCOMPARE(home.openableTask(QStringLiteral("not an id")), QString());
        QCOMPARE(home.openableTask(openID), openID);
    }

    // Only another curriculum than the store's asks for confirmation.
    void curriculumSwitchNeedsAnotherCurriculum()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana"), Curriculum::ib, {}, {}, 0, 0});
        };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        TindrelStore store(storage, true, std::make_shared<TypedDefaults>(world.dir.filePath(QStringLiteral("d.ini"))),
                           [](auto, QObject *, std::function<void()>) {});
        HomeDashboardState home;
        home.setServices(world.services.get());
        home.setStore(&store);
        QVERIFY(!home.needsCurriculumSwitch(QStringLiteral("ib")));
        QVERIFY(home.needsCurriculumSwitch(QStringLiteral("igcse")));
        QVERIFY(!home.needsCurriculumSwitch(QStringLiteral("nonsense")));
        QCOMPARE(home.curricula().size(), 2);
    }

    // The results list collapses to three rows; a newly chosen subject starts collapsed, and a
    // subject whose last result is archived is no longer offered.
    void resultsSection()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        HomeDashboardState home;
        home.setServices(world.services.get());
        DashboardResultsState results;
        results.setDashboard(&home);
        QCOMPARE(results.rows().size(), 3);
        QVERIFY(results.showsToggle());
        QCOMPARE(results.rows().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Unit test 1 · Physics"));
        results.toggleShowsAll();
        QCOMPARE(results.rows().size(), 5);
        QCOMPARE(results.subjectOptions().size(), 5);

        results.setResultSubject(QStringLiteral("Physics HL"));
        QVERIFY(!results.showsAllResults());
        QCOMPARE(results.rows().size(), 2);
        QVERIFY(!results.showsToggle());
        QCOMPARE(results.subjectOptions().at(results.subjectIndex()).toMap().value(QStringLiteral("value")).toString(),
                 QStringLiteral("Physics HL"));

        results.setResultMode(QStringLiteral("line"));
        QCOMPARE(results.resultMode(), QStringLiteral("numbers"));
        results.setResultMode(QStringLiteral("bars"));
        QCOMPARE(results.entries().size(), 2);

        world.results[0]->setArchivedDate(world.clock.now());
        world.results[2]->setArchivedDate(world.clock.now());
        QVERIFY(world.container->mainContext()->save());
        QTRY_COMPARE(results.subjectIndex(), -1);
        QVERIFY(results.isEmpty());
        QVERIFY(results.rows().isEmpty());
        QVERIFY(results.entries().isEmpty());
        QCOMPARE(results.subjectOptions().size(), 4);
        results.setResultSubject(QString());
        QCOMPARE(results.subjectIndex(), 0);
        QCOMPARE(results.entries().size(), 3);
    }

    // One date serves the week strip and the month grid; the grid chooses its day afresh whenever
    // it is shown or its month changes.
    void calendarSection()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const Calendar &calendar = world.calendar;
        HomeDashboardState home;
        home.setServices(world.services.get());
        DashboardCalendarState cal;
        cal.setDashboard(&home);
        QVERIFY(!cal.showsMonthCalendar());
        QVERIFY(!cal.hasSelection());
        QCOMPARE(cal.weekDays().size(), 7);
        QCOMPARE(cal.weekStartText(), QStringLiteral("14/12"));
        QCOMPARE(cal.weekEndText(), QStringLiteral("20/12"));
        QCOMPARE(cal.weekDays().at(2).toMap().value(QStringLiteral("isToday")).toBool(), true);

        cal.setShowsMonthCalendar(true);
        QCOMPARE(*cal.selectedDate(), world.clock.now());
        QCOMPARE(cal.monthTitle(), QStringLiteral("December 2026"));
        QCOMPARE(cal.cells().size() % 7, 0);
        QCOMPARE(cal.cells().first().toMap().value(QStringLiteral("blank")).toBool(), true);
        const QVariantMap today = cal.cells().at(16).toMap(); // one blank, then 1…16
        QCOMPARE(today.value(QStringLiteral("day")).toInt(), 16);
        QVERIFY(today.value(QStringLiteral("isSelected")).toBool() && today.value(QStringLiteral("isToday")).toBool());

        cal.changeMonth(1); // January holds no deadline of the fixture
        QCOMPARE(*cal.selectedDate(), *calendar.date({2027, 1, 1, 0, 0, 0, 0}));
        QVERIFY(cal.selectedTasks().isEmpty());
        QCOMPARE(cal.selectedCountText(), QStringLiteral("0 tasks"));
        cal.showToday();
        QCOMPARE(*cal.selectedDate(), world.clock.now());

        cal.selectCell(18); // 18 December
        QCOMPARE(calendar.components(*cal.selectedDate()).day, 18);
        int dueThatDay = 0;
        for (const TindrelTask *task : std::as_const(world.tasks))
            dueThatDay += task->hasDeadline() && calendar.isSameDay(*task->deadline(), *cal.selectedDate());
        QVERIFY(dueThatDay > 0);
        QCOMPARE(cal.selectedTasks().size(), dueThatDay);
        cal.selectCell(0); // a blank
        QCOMPARE(calendar.components(*cal.selectedDate()).day, 18);

        cal.setShowsMonthCalendar(false);
        QVERIFY(!cal.hasSelection());
        cal.moveWeeks(-3);
        QCOMPARE(cal.date(), calendar.adding(Calendar::Unit::Day, -21, world.clock.now()));
        cal.setShowsMonthCalendar(true); // November: its earliest deadline, none here, so its first day
        QCOMPARE(*cal.selectedDate(), *calendar.date({2026, 11, 1, 0, 0, 0, 0}));
        cal.pickDay(QDateTime(QDate(2027, 2, 3), QTime(0, 0)));
        QCOMPARE(cal.date(), *calendar.date({2027, 2, 3, 10, 0, 0, 0}));
    }

    // The sections below the first screen (a card for every task of the week among them) are made
    // after the page's first frame; in a window tall enough to show them, in that frame. Below the
    // first screen, their files are not even read before that frame.
    void sectionsBelowTheFirstScreenFollowItsFrame_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("inFirstFrame");
        QTest::newRow("below the first screen") << 700 << false;
        QTest::newRow("in a tall window") << 2300 << true;
    }
    void sectionsBelowTheFirstScreenFollowItsFrame()
    {
        QFETCH(int, height);
        QFETCH(bool, inFirstFrame);
        warnings().clear();
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const auto store = anaLimasStore(world);
        bool madeBeforeShown = true;
        // What the first frame holds, read as it is synchronised: the render thread, while the page's thread waits.
        std::atomic_bool firstFrameSeen = false;
        std::atomic_bool calendarInFirstFrame = false;
        // The QML files the engine reads (on its loader's thread), and how many it had read by the first frame.
        QmlFilesRead files;
        QStringList readByFirstFrame;
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }"),
                       .size = {820, height},
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&world, &files](QQmlEngine &engine) {
                           TindrelQml::provide(engine, world.services.get());
                           engine.addUrlInterceptor(&files);
                       },
                       .beforeShow = [&](QQuickItem &root) {
                           QCoreApplication::processEvents();
                           madeBeforeShown = findItem(&root, "calendarPreviewSection") != nullptr;
                           connect(root.window(), &QQuickWindow::beforeSynchronizing, root.window(), [&, page = &root] {
                               if (firstFrameSeen.load())
                                   return;
                               calendarInFirstFrame = findItem(page, "calendarPreviewSection") != nullptr;
                               readByFirstFrame = files.names();
                               firstFrameSeen = true;
                           }, Qt::DirectConnection);
                       }};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        QVERIFY(!madeBeforeShown);
        QTRY_VERIFY(firstFrameSeen);
        QCOMPARE(calendarInFirstFrame.load(), inFirstFrame);
        // Files only the calendar, the results and the progress card use.
        const QStringList later = {QStringLiteral("CalendarPreview.qml"), QStringLiteral("DashboardResultsSection.qml"),
                                   QStringLiteral("LearningProgressCard.qml")};
        for (const QString &name : later)
            QVERIFY2(readByFirstFrame.contains(name) == inFirstFrame, qPrintable(name));
        QTRY_VERIFY(findItem(view->contentItem(), "calendarPreviewSection"));
        QTRY_VERIFY(findItem(view->contentItem(), "dashboardResultsSection"));
        QTRY_VERIFY(findItem(view->contentItem(), "learningProgressCard"));
        for (const QString &name : later)
            QVERIFY2(files.names().contains(name), qPrintable(name));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The home's context menus (the focus card's, each task row's, the curriculum badge's) are
    // made when they first open, not with the page, and each does what its row names. So is an
    // alert's content: only the one asked for is made.
    void rowMenusAreMadeWhenTheyOpen_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("rightButton");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("focus card") << "todayFocusCard" << true << "Mark Complete" << "Mark Complete";
        QTest::newRow("task row") << "dashboardTaskRow" << true << "Mark Complete" << "Mark Complete";
        QTest::newRow("curriculum badge") << "curriculumBadge" << false << Curriculum(Curriculum::igcse).title() << "Switch";
    }
    void rowMenusAreMadeWhenTheyOpen()
    {
        QFETCH(QString, opener);
        QFETCH(bool, rightButton);
        QFETCH(QString, entry);
        QFETCH(QString, confirm);
        warnings().clear();
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const auto store = anaLimasStore(world);
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }"),
                       .size = {820, 2300},
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&world](QQmlEngine &engine) { TindrelQml::provide(engine, world.services.get()); }};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        // Every menu the page holds: a list's rows are items without a parent object, so the walk
        // goes through the items and looks at each one's own objects.
        const auto menus = [&view] {
            std::function<int(QQuickItem *)> count = [&count](QQuickItem *item) {
                int found = 0;
                for (QObject *object : item->children())
                    found += object->inherits("QQuickMenu");
                for (QQuickItem *child : item->childItems())
                    found += count(child);
                return found;
            };
            return count(view->contentItem());
        };
        // The alerts' buttons anywhere in the window, shown or not.
        const auto alertButtons = [&view] {
            std::function<int(QObject *)> count = [&count](QObject *object) {
                int found = object->objectName() == u"alertDefaultButton";
                for (QObject *child : object->children())
                    found += count(child);
                return found;
            };
            return count(view.get());
        };
        const auto visibleButton = [&view](const QString &text) {
            std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) -> QQuickItem * {
                if (!item->isVisible())
                    return nullptr;
                if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text && item->height() > 0)
                    return item;
                for (QQuickItem *child : item->childItems())
                    if (QQuickItem *found = find(child))
                        return found;
                return nullptr;
            };
            return find(view->contentItem());
        };
        const auto centre = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); };
        // Opens the row's menu and returns its entry. The upkeep after the first frame may change a
        // task, and the lists then make their rows again: a menu opened on a row just replaced goes
        // with it, so the row is looked up again.
        QString taskID;
        const auto openMenu = [&]() -> QQuickItem * {
            for (int attempt = 0; attempt < 5; ++attempt) {
                QQuickItem *row = nullptr;
                if (!QTest::qWaitFor([&] { return (row = findItem(view->contentItem(), opener.toLatin1().constData())) && row->isVisible() && row->height() > 0; }))
                    return nullptr;
                QPointer<QQuickItem> shown(row);
                taskID = row->property("task").toMap().value(QStringLiteral("id")).toString();
                QTest::mouseClick(view.get(), rightButton ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, centre(row));
                QQuickItem *item = nullptr;
                if (QTest::qWaitFor([&] { return !shown || ((item = visibleButton(entry)) && item->inherits("QQuickMenuItem")); }) && shown)
                    return item;
                QTest::keyClick(view.get(), Qt::Key_Escape);
            }
            return nullptr;
        };
        QVERIFY(QTest::qWaitFor([&] { return findItem(view->contentItem(), opener.toLatin1().constData()); }));
        QCOMPARE(menus(), 0);
        QCOMPARE(alertButtons(), 0);
        QQuickItem *item = openMenu();
        QVERIFY(item);
        QCOMPARE(menus(), 1);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre(item));
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = visibleButton(confirm)) && !button->inherits("QQuickMenuItem"));
        QCOMPARE(alertButtons(), 1);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre(button));
        // The badge's choice asks before it switches (which this page's services cannot do).
        if (opener != u"curriculumBadge") {
            QVERIFY(!taskID.isEmpty());
            const auto done = [&] {
                for (TindrelTask *task : world.tasks)
                    if (task->id().toString(QUuid::WithoutBraces) == taskID)
                        return task->isCompleted();
                return false;
            };
            QTRY_VERIFY(done());
        }
        // Opened again, still one menu: a row makes its own once, and it goes with the row.
        QTRY_VERIFY(!visibleButton(confirm));
        QVERIFY(openMenu());
        QCOMPARE(menus(), 1);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The week strip's days, its "This Week" and each day's "No tasks" lie apart in the drawn frame,
    // whether the calendar is made in the page's first frame, after it, or (a student's first sync)
    // made while hidden and shown once the tasks arrive, from another page or with nothing due this
    // week; "slowly": made a little at a time over many frames, as on a loaded machine, where the
    // days once lay on top of each other. At the home page's widths in windows of 1440 × 900 and
    // 1366 × 768 (less the sidebar).
    // A section still being made a little at a time when the first tasks arrive and the layout
    // brings it into view is made at once, with the page's state, not shown partly made.
    void aSectionComingIntoViewIsMadeAtOnce()
    {
        warnings().clear();
        StalledIncubator stalled;
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom), false);
        const auto store = anaLimasStore(world);
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }"),
                       .size = {1220, 2300},
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&](QQmlEngine &engine) {
                           TindrelQml::provide(engine, world.services.get());
                           engine.setIncubationController(&stalled);
                       }};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        QQuickItem *page = findItem(view->contentItem(), "home");
        auto *home = page->property("dashboard").value<HomeDashboardState *>();
        QVERIFY(home);
        QQuickItem *calendar = nullptr;
        for (QQuickItem *item : page->findChildren<QQuickItem *>())
            if (item->inherits("QQuickLoader") && item->property("content").toUrl().fileName() == u"HomeCalendarCard.qml")
                calendar = item;
        QVERIFY(calendar);
        // After the first frame of the empty page it is loading, hidden, a little at a time.
        QTRY_COMPARE(calendar->property("status").toInt(), 2); // Loader.Loading
        QVERIFY(!calendar->isVisible());

        world.fill();
        QTRY_VERIFY(home->hasTasks());
        QTRY_COMPARE(calendar->property("status").toInt(), 1); // Loader.Ready
        auto *section = calendar->property("item").value<QQuickItem *>();
        QVERIFY(section && section->isVisible());
        QCOMPARE(section->property("dashboard").value<HomeDashboardState *>(), home);
        QVERIFY(findItem(section, "weekStrip"));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The progress card made on the empty page follows the first sync's tasks: its tiles are made
    // again and laid out at the window's new width, for both sets of tasks a first sync can bring.
    void progressCardFollowsTheFirstSync_data()
    {
        QTest::addColumn<int>("shiftDays");
        QTest::addColumn<bool>("dark");
        QTest::newRow("this-week") << 0 << false;
        QTest::newRow("weeks-ahead") << 21 << false;
        QTest::newRow("weeks-ahead-dark") << 21 << true;
    }
    void progressCardFollowsTheFirstSync()
    {
        QFETCH(int, shiftDays);
        QFETCH(bool, dark);
        warnings().clear();
        SlowIncubator incubator;
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom), false);
        const auto store = anaLimasStore(world);
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }"),
                       .size = {1220, 900},
                       .dark = dark,
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&](QQmlEngine &engine) {
                           TindrelQml::provide(engine, world.services.get());
                           engine.setIncubationController(&incubator);
                       },
                       .beforeShow = [&](QQuickItem &root) { incubator.attach(root.window()); }};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        auto *home = findItem(view->contentItem(), "home")->property("dashboard").value<HomeDashboardState *>();
        QVERIFY(home);
        QQuickItem *card = nullptr;
        // Made to the end on the empty page, hidden.
        QTRY_VERIFY((card = findItem(view->contentItem(), "learningProgressCard")));
        QTRY_VERIFY_WITH_TIMEOUT(incubator.incubatingObjectCount() == 0, 60000);
        const QVariantList before = home->insights();
        world.fill(shiftDays);
        QTRY_VERIFY(home->hasTasks());
        QVERIFY(home->insights() != before);
        QTRY_VERIFY(card->isVisible() && card->width() > 0);
        view->resize(1146, 768);
        // Every tile shows one of the insights, two to a row, within the card.
        const QVariantList insights = home->insights();
        QList<QQuickItem *> tiles;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->property("tileTint").isValid() && item->isVisible())
                tiles.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        QTRY_VERIFY([&] {
            tiles.clear();
            collect(card);
            return tiles.size() == insights.size();
        }());
        QVERIFY(!tiles.isEmpty());
        const auto laidOut = [&] {
            for (QQuickItem *tile : std::as_const(tiles)) {
                const QRectF inCard = tile->mapRectToItem(card, QRectF(0, 0, tile->width(), tile->height()));
                if (inCard.width() < 100 || inCard.width() > card->width() / 2
                    || !QRectF(0, 0, card->width(), card->height()).contains(inCard))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(laidOut());
        // Scrolled to the card, and looked at once two frames agree.
        const QImage window = settledAt(*view, card, 20);
        QVERIFY(!window.isNull());
        const QRect shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).toAlignedRect()
                                .intersected(QRect(QPoint(0, 0), view->size()));
        QVERIFY(window.copy(shown).save(
            m_renders.filePath(QStringLiteral("progress-card-after-first-sync-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    void weekStripLaysOutItsDays_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1220, 900), QSize(1146, 768)}) {
            for (const char *path : {"first-frame", "after-first-frame", "after-first-frame-empty-week-slowly", "first-sync-elsewhere",
                                     "first-sync-empty-week-slowly"})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(path)).arg(size.width())))
                    << (QLatin1String(path) == QLatin1String("first-frame") ? QSize(size.width(), 2300) : size)
                    << QString::fromLatin1(path) << false;
            QTest::newRow(qPrintable(QStringLiteral("after-first-frame-%1-dark").arg(size.width())))
                << size << QStringLiteral("after-first-frame") << true;
        }
    }
    void weekStripLaysOutItsDays()
    {
        QFETCH(QSize, size);
        QFETCH(QString, path);
        QFETCH(bool, dark);
        warnings().clear();
        const bool slow = path.endsWith(u"slowly");
        SlowIncubator incubator;
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom), !path.startsWith(u"first-sync") && !path.contains(u"empty-week"));
        if (path.startsWith(u"after-first-frame-empty-week"))
            world.fill(21);
        const auto store = anaLimasStore(world);
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }"),
                       .size = size,
                       .dark = dark,
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&](QQmlEngine &engine) {
                           TindrelQml::provide(engine, world.services.get());
                           if (slow)
                               engine.setIncubationController(&incubator);
                       },
                       .beforeShow = [&](QQuickItem &root) { if (slow) incubator.attach(root.window()); }};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        auto *home = findItem(view->contentItem(), "home")->property("dashboard").value<HomeDashboardState *>();
        QVERIFY(home);
        QTRY_COMPARE(home->upkeepRuns(), 1);
        if (path.startsWith(u"first-sync")) {
            // The calendar is made hidden, on the empty page after its first frame; the sync then brings the tasks.
            QTRY_VERIFY(findItem(view->contentItem(), "calendarPreviewSection"));
            QVERIFY(!findItem(view->contentItem(), "calendarPreviewSection")->isVisible());
            QQuickItem *page = findItem(view->contentItem(), "home");
            if (path == u"first-sync-elsewhere") // synced from another page
                page->setVisible(false);
            world.fill(path.startsWith(u"first-sync-empty-week") ? 21 : 0);
            QTRY_VERIFY(home->hasTasks());
            QCoreApplication::processEvents();
            page->setVisible(true);
        }
        QQuickItem *strip = nullptr;
        QTRY_VERIFY((strip = findItem(view->contentItem(), "weekStrip")) && strip->isVisible());
        // Made to the end: a Loader shows its item while what the item holds is still being made.
        if (slow)
            QTRY_VERIFY_WITH_TIMEOUT(incubator.incubatingObjectCount() == 0, 60000);
        // Scrolled to the strip, and looked at once two frames agree.
        const QImage image = settledAt(*view, strip, 120);
        QVERIFY(!image.isNull());
        QVERIFY(image.save(m_renders.filePath(QStringLiteral("week-strip-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));

        QList<QQuickItem *> days;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == u"weekDay")
                days.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(strip);
        QCOMPARE(days.size(), 7);
        QVERIFY2(strip->width() >= 820, "these widths lay the days side by side");
        QRectF previous;
        qreal bottom = 0;
        for (QQuickItem *day : std::as_const(days)) {
            const QRectF box = day->mapRectToScene(QRectF(0, 0, day->width(), day->height()));
            QVERIFY2(box.width() > 60 && box.height() > 20, qPrintable(QStringLiteral("a day of %1 × %2").arg(box.width()).arg(box.height())));
            if (!previous.isNull()) {
                QCOMPARE(box.top(), previous.top());
                QVERIFY2(box.left() >= previous.right(), "days side by side, apart");
            }
            // The label and the day's "No tasks" or cards below it, not over it.
            const QList<QQuickItem *> lines = day->childItems();
            qreal lineBottom = box.top();
            for (QQuickItem *line : lines) {
                if (!line->isVisible() || line->height() <= 0)
                    continue;
                const QRectF lineBox = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
                QVERIFY2(lineBox.top() >= lineBottom - 0.5, "a day's lines stacked");
                lineBottom = lineBox.bottom();
            }
            previous = box;
            bottom = std::max(bottom, box.bottom());
        }
        QQuickItem *thisWeek = findItem(strip, "thisWeekButton");
        QVERIFY(thisWeek);
        QVERIFY2(thisWeek->mapToScene(QPointF(0, 0)).y() >= bottom, "\"This Week\" below the days");
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        for (const char *language : {"en", "zh_CN"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("home-%1-%2").arg(QLatin1String(language), dark ? u"dark" : u"light")))
                    << QStringLiteral("home") << QString::fromLatin1(language) << dark;
        for (const char *page : {"home-month", "home-popover"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-en-%2").arg(QLatin1String(page), dark ? u"dark" : u"light")))
                    << QString::fromLatin1(page) << QStringLiteral("en") << dark;
        QTest::newRow("home-wide-en-light") << QStringLiteral("home-wide") << QStringLiteral("en") << false;
        QTest::newRow("home-month-zh_CN-light") << QStringLiteral("home-month") << QStringLiteral("zh_CN") << false;
        for (const char *page : {"today", "week"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-en-%2").arg(QLatin1String(page), dark ? u"dark" : u"light")))
                    << QString::fromLatin1(page) << QStringLiteral("en") << dark;
    }
    void screens()
    {
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        warnings().clear();
        QTranslator translator;
        if (language != u"en") {
            QVERIFY(translator.load(QStringLiteral(":/i18n/tindrel_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const QLocale locale = language == u"en" ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                  : QLocale(QLocale::Chinese, QLocale::China);
        QLocale::setDefault(locale);
        DashboardWorld world(locale);

        const auto store = anaLimasStore(world);

        const bool home = page.startsWith(u"home");
        // A wide window lays the week strip's days side by side; it shows the results as bars.
        const int width = page == u"home-wide" ? 1280 : 820;
        const QString body = home ? QStringLiteral("HomeDashboardView { objectName: \"home\"; anchors.fill: parent; store: scene.testStore }")
                                             : QStringLiteral("PlanningPageView { anchors.fill: parent; mode: \"%1\" }").arg(page);
        // The home page's upkeep waits for its first frame, and runs once that is drawn.
        HomeDashboardState *upkeep = nullptr;
        int upkeepRunsBeforeShown = -1;
        QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                       .body = QStringLiteral("TindrelBackground { anchors.fill: parent }\n    ") + body,
                       .size = {width, home ? 2300 : 1100},
                       .dark = dark,
                       .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(store.get())}},
                       .prepare = [&world](QQmlEngine &engine) { TindrelQml::provide(engine, world.services.get()); }};
        if (home) {
            scene.beforeShow = [&](QQuickItem &root) {
                if (QQuickItem *homeItem = findItem(&root, "home"))
                    upkeep = homeItem->property("dashboard").value<HomeDashboardState *>();
                QCoreApplication::processEvents();
                if (upkeep)
                    upkeepRunsBeforeShown = upkeep->upkeepRuns();
            };
        }
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        if (home) {
            QVERIFY(upkeep);
            QCOMPARE(upkeepRunsBeforeShown, 0);
        }
        if (upkeep)
            QTRY_COMPARE(upkeep->upkeepRuns(), 1);
        if (page != u"home") {
            if (page == u"home-month" || page == u"home-popover") {
                QQuickItem *section = findItem(view->contentItem(), "calendarPreviewSection");
                QVERIFY(section);
                auto *calendar = section->property("calendar").value<DashboardCalendarState *>();
                QVERIFY(calendar);
                calendar->setShowsMonthCalendar(true);
            }
            if (page == u"home-wide") {
                QQuickItem *section = findItem(view->contentItem(), "dashboardResultsSection");
                QVERIFY(section);
                auto *results = section->property("results").value<DashboardResultsState *>();
                QVERIFY(results);
                results->setResultMode(QStringLiteral("bars"));
            }
            if (page == u"home-popover") {
                QQuickItem *button = nullptr;
                QTRY_VERIFY((button = findItem(view->contentItem(), "calendarTaskDetailsButton")));
                button->setProperty("shown", true);
            }
        }
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view->grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        QVERIFY(image.save(m_renders.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
        // The calendar and results cards at full size, below the fold of a page this tall.
        if (home) {
            QQuickItem *section = findItem(view->contentItem(), "calendarPreviewSection");
            QVERIFY(section);
            const QRect area = section->mapRectToScene(QRectF(0, -20, section->width(), 1150)).toRect();
            QVERIFY(image.copy(area).save(m_renders.filePath(QString::fromLatin1(QTest::currentDataTag())
                                                             + QStringLiteral("-calendar.png"))));
        }
        // The popover's way on to the task leaves it and asks the dashboard's host for that task.
        if (page == u"home-popover") {
            QQuickItem *button = findItem(view->contentItem(), "calendarTaskDetailsButton");
            QQuickItem *details = findItem(view->contentItem(), "calendarTaskDetails");
            QVERIFY(button && details);
            QSignalSpy opened(findItem(view->contentItem(), "home"), SIGNAL(openTask(QString)));
            QVERIFY(QMetaObject::invokeMethod(details, "openTask"));
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.first().first().toString(),
                     button->property("task").toMap().value(QStringLiteral("id")).toString());
            QVERIFY(!button->property("shown").toBool());
        }
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
        view.reset();
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
};

TINDREL_TEST_MAIN(tst_dashboardviews)
#include "tst_dashboardviews.moc"
