#include "Dashboard/HomeDashboardState.h"

#include "Dashboard/DashboardFocusAdvice.h"
#include "Dashboard/DashboardTaskFeed.h"
#include "Dashboard/DashboardText.h"
#include "Dashboard/HomeDashboardSnapshot.h"
#include "Dashboard/LearningWorkloadLevel.h"
#include "Dashboard/PlanningDestinationSummary.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCalendarDay.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelUnit.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/Scheduling/CurriculumSwitchOptions.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

namespace {

QVariantMap insight(const QString &title, const QString &value, const QString &symbol, const ModelColor &tint)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("value"), value},
            {QStringLiteral("symbol"), symbol}, {QStringLiteral("tint"), tint.toVariantMap()}};
}

} // namespace

HomeDashboardState::HomeDashboardState(QObject *parent)
    : QObject(parent),
      m_feed(new DashboardTaskFeed(DashboardTaskFeed::Order::newestFirst, this))
{
    // Both triggers of the upkeep may arrive in one turn (the window activates as the page appears).
    m_upkeep.setSingleShot(true);
    m_upkeep.setInterval(0);
    connect(&m_upkeep, &QTimer::timeout, this, &HomeDashboardState::runUpkeep);
    connect(m_feed, &DashboardTaskFeed::tasksChanged, this, &HomeDashboardState::refresh);
    refresh();
}

HomeDashboardState::~HomeDashboardState() = default;

TaskServices *HomeDashboardState::services() const
{
    return m_feed->services();
}

void HomeDashboardState::setServices(TaskServices *services)
{
    if (m_feed->services() == services)
        return;
    m_feed->setServices(services);
    Q_EMIT setupChanged();
}

void HomeDashboardState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &TindrelStore::userNameChanged, this, &HomeDashboardState::storeChanged);
        connect(m_store, &TindrelStore::curriculumChanged, this, &HomeDashboardState::storeChanged);
    }
    Q_EMIT storeChanged();
}

QString HomeDashboardState::greeting() const
{
    return DashboardText::format("home_hello_user_format", {m_store ? m_store->userName() : QString()});
}

QString HomeDashboardState::curriculumBadge() const
{
    return m_store ? m_store->curriculum().badge() : QString();
}

QList<TindrelTask *> HomeDashboardState::tasks() const
{
    return m_feed->tasks();
}

Date HomeDashboardState::now() const
{
    TaskServices *services = m_feed->services();
    return services && services->clock() ? services->clock()->now() : Date();
}

Calendar HomeDashboardState::calendar() const
{
    TaskServices *services = m_feed->services();
    return services ? services->calendar() : Calendar();
}

QVariantMap HomeDashboardState::row(const TindrelTask &task) const
{
    return m_feed->row(task);
}

void HomeDashboardState::refresh()
{
    const Date now = this->now();
    const Calendar calendar = this->calendar();
    // Until a task changes or the tasks are asked for, the store answers for all of them and only
    // a window of rows is built (the planning summaries need no more than that window either).
    QList<TindrelTask *> tasks;
    std::optional<HomeDashboardSnapshot> stored;
    if (m_feed->answersFromStore()) {
        TindrelTaskStoreQueries store(*m_feed->context());
        stored = HomeDashboardSnapshot::fromStore(store, now, calendar, &tasks);
    }
    if (!stored)
        tasks = m_feed->tasks();
    const HomeDashboardSnapshot snapshot = stored ? *std::move(stored) : HomeDashboardSnapshot::build(tasks, now, calendar);

    m_hasTasks = snapshot.hasTasks;
    m_focus = snapshot.focusTask ? m_feed->row(*snapshot.focusTask) : QVariantMap();
    m_focusAdvice = snapshot.focusTask ? DashboardFocusAdvice::text(*snapshot.focusTask, now, calendar) : QString();
    m_upcomingProgress.clear();
    for (const TindrelTask *task : snapshot.upcomingProgressTasks)
        m_upcomingProgress.append(m_feed->row(*task));
    m_upcomingTimeline.clear();
    for (const TindrelTask *task : snapshot.upcomingTimelineItems)
        m_upcomingTimeline.append(m_feed->row(*task));
    // The week ahead is placed around today: the window holds all of it.
    m_workloadInsight = insight(DashboardText::text("Upcoming Workload"), snapshot.workloadSummary(),
                                QStringLiteral("calendar.badge.checkmark"), LearningWorkloadLevels::tint(snapshot.workloadLevel));
    if (stored)
        m_countedFiguresDue = CountedFiguresDue{now, calendar};
    else
        takeCountedFigures(snapshot);
    m_todaySummary = PlanningDestinationSummary::text(true, tasks, now, calendar);
    m_weekSummary = PlanningDestinationSummary::text(false, tasks, now, calendar);
    Q_EMIT figuresChanged();
}

void HomeDashboardState::takeCountedFigures(const HomeDashboardSnapshot &snapshot) const
{
    m_countedFiguresDue.reset();
    m_subjectProgress.clear();
    for (const SubjectProgressSnapshot &subject : snapshot.subjectProgress)
        m_subjectProgress.append(QVariantMap{{QStringLiteral("id"), subject.id()},
                                             {QStringLiteral("title"), subject.title},
                                             {QStringLiteral("value"), subject.value},
                                             {QStringLiteral("tint"), subject.tint.toVariantMap()}});
    const TaskCompletionSnapshot &completion = snapshot.taskCompletion;
    m_taskCompletion = {{QStringLiteral("title"), completion.title},
                        {QStringLiteral("value"), completion.value()},
                        {QStringLiteral("valueText"), completion.valueText()},
                        {QStringLiteral("tint"), completion.tint.toVariantMap()}};
    m_insights = {
        insight(DashboardText::text("Completed This Week"), QString::number(snapshot.completedThisWeek),
                QStringLiteral("checkmark.circle.fill"), ModelColors::green()),
        insight(DashboardText::text("Most Active Subject"), snapshot.mostActiveSubject,
                QStringLiteral("book.closed.fill"), ModelColors::blue()),
        m_workloadInsight,
        insight(DashboardText::text("Overdue"), QString::number(snapshot.overdueCount),
                QStringLiteral("exclamationmark.triangle"),
                snapshot.overdueCount < 1 ? ModelColors::green() : ModelColors::systemRed()),
    };
}

void HomeDashboardState::ensureCountedFigures() const
{
    if (!m_countedFiguresDue)
        return;
    const CountedFiguresDue due = *m_countedFiguresDue;
    HomeDashboardSnapshot snapshot;
    // Once a task has changed, or every task is in memory, the tasks answer instead of the rows.
    bool counted = false;
    if (m_feed->answersFromStore()) {
        TindrelTaskStoreQueries store(*m_feed->context());
        counted = HomeDashboardSnapshot::addStoreFigures(snapshot, store, due.now, due.calendar);
    }
    if (!counted)
        snapshot = HomeDashboardSnapshot::build(m_feed->tasks(), due.now, due.calendar);
    takeCountedFigures(snapshot);
}

QVariantList HomeDashboardState::subjectProgress() const
{
    ensureCountedFigures();
    return m_subjectProgress;
}

QVariantMap HomeDashboardState::taskCompletion() const
{
    ensureCountedFigures();
    return m_taskCompletion;
}

QVariantList HomeDashboardState::insights() const
{
    ensureCountedFigures();
    return m_insights;
}

void HomeDashboardState::appeared()
{
    if (m_hasAppeared)
        return;
    m_hasAppeared = true;
    requestUpkeep();
}

void HomeDashboardState::activated()
{
    m_hasAppeared = true;
    requestUpkeep();
}

void HomeDashboardState::requestUpkeep()
{
    if (!m_upkeep.isActive())
        m_upkeep.start();
}

void HomeDashboardState::runUpkeep()
{
    TaskServices *services = m_feed->services();
    ModelContext *context = services ? services->context() : nullptr;
    const TindrelTaskPersistence *persistence = services ? services->persistence() : nullptr;
    if (!context || !persistence)
        return;
    const QList<TindrelTask *> tasks = m_feed->tasks();
    const Calendar calendar = services->calendar();
    // One set of days for the pass: each distinct day is asked of the calendar once.
    TindrelCalendarDays days(calendar);
    bool changed = false;
    for (TindrelTask *task : tasks)
        changed = task->normalizeCalendarDates(days) || changed;
    if (changed)
        persistence->save(*context);
    // The engine reads the series from the store, not from this list, which may predate an extension.
    const RecurringTaskEngine *engine = services->series();
    const Date now = services->clock() ? services->clock()->now() : Date();
    if (engine && engine->ensureRollingSeries(tasks, *context, now))
        persistence->reconcile(tasks, *context);
    else
        persistence->reconcile(tasks);
    ++m_upkeepRuns;
    Q_EMIT upkeepRunsChanged();
}

bool HomeDashboardState::complete(const QString &id)
{
    return m_feed->setCompleted(id, true);
}

QString HomeDashboardState::openableTask(const QString &id) const
{
    return m_feed->find(id) ? id : QString();
}

QVariantList HomeDashboardState::curricula()
{
    QVariantList list;
    for (const Curriculum curriculum : Curriculum::allCases())
        list.append(QVariantMap{{QStringLiteral("raw"), curriculum.rawValue()},
                                {QStringLiteral("badge"), curriculum.badge()},
                                {QStringLiteral("title"), curriculum.title()}});
    return list;
}

bool HomeDashboardState::needsCurriculumSwitch(const QString &raw) const
{
    const std::optional<Curriculum> chosen = Curriculum::fromRawValue(raw);
    return chosen && m_store && *chosen != m_store->curriculum();
}

void HomeDashboardState::switchCurriculum(const QString &raw)
{
    TaskServices *services = m_feed->services();
    ModelContext *context = services ? services->context() : nullptr;
    const TindrelTaskOperations *operations = services ? services->operations() : nullptr;
    if (!needsCurriculumSwitch(raw) || !context || !operations)
        return;
    // Courses and units are read only here, so the dashboard keeps no live query of them.
    const auto courses = context->fetch<TindrelCourse>();
    const auto units = context->fetch<TindrelUnit>();
    operations->switchCurriculum(*Curriculum::fromRawValue(raw), m_feed->tasks(),
                                 courses ? *courses : QList<TindrelCourse *>(), units ? *units : QList<TindrelUnit *>(),
                                 CurriculumSwitchOptions{}, *context, m_store);
}

#include "moc_HomeDashboardState.cpp"
