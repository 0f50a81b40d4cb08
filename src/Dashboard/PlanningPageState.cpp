#include "Dashboard/PlanningPageState.h"

#include "Dashboard/DashboardTaskFeed.h"
#include "Dashboard/DashboardText.h"
#include "Dashboard/TodayPlanningSnapshot.h"
#include "Dashboard/WeekPlanningSnapshot.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"

PlanningPageState::PlanningPageState(QObject *parent)
    : QObject(parent),
      m_feed(new DashboardTaskFeed(DashboardTaskFeed::Order::oldestFirst, this))
{
    connect(m_feed, &DashboardTaskFeed::tasksChanged, this, &PlanningPageState::refresh);
    refresh();
}

PlanningPageState::~PlanningPageState() = default;

TaskServices *PlanningPageState::services() const
{
    return m_feed->services();
}

void PlanningPageState::setServices(TaskServices *services)
{
    if (m_feed->services() == services)
        return;
    m_feed->setServices(services);
    Q_EMIT setupChanged();
}

void PlanningPageState::setMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    refresh();
}

void PlanningPageState::refresh()
{
    TaskServices *services = m_feed->services();
    const QList<TindrelTask *> tasks = m_feed->tasks();
    const Date now = services && services->clock() ? services->clock()->now() : Date();
    const Calendar calendar = services ? services->calendar() : Calendar();
    const QLocale locale = calendar.locale();
    const auto rows = [this](const QList<TindrelTask *> &list) {
        QVariantList result;
        for (const TindrelTask *task : list)
            result.append(m_feed->row(*task));
        return result;
    };
    const auto section = [](const QString &title, const QVariant &tint, const QVariantList &taskRows) {
        return QVariantMap{{QStringLiteral("kind"), QStringLiteral("section")}, {QStringLiteral("title"), title},
                           {QStringLiteral("tint"), tint}, {QStringLiteral("tasks"), taskRows}};
    };
    m_sections.clear();
    if (m_mode == QLatin1String("week")) {
        const WeekPlanningSnapshot week = WeekPlanningSnapshot::build(tasks, now, calendar);
        m_title = DashboardText::text("This Week");
        m_subtitle = week.summaryText;
        for (const Date day : week.days) {
            const QString dayText = locale.toString(day.toDateTime().toTimeZone(calendar.timeZone()),
                                                    QStringLiteral("dddd, MMM d"));
            const QList<TindrelTask *> dayTasks = week.tasks(day);
            if (dayTasks.isEmpty()) {
                m_sections.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("emptyDay")},
                                              {QStringLiteral("title"), dayText}});
                continue;
            }
            // Each row of a day keeps the colour of its own task type.
            m_sections.append(section(dayText, QVariant(), rows(dayTasks)));
        }
        if (!week.unscheduled.isEmpty())
            m_sections.append(section(DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "unscheduled_tasks_format"),
                                                             week.unscheduled.size(), {QVariant(qint64(week.unscheduled.size()))}),
                                      ModelColors::systemGray().toVariantMap(), rows(week.unscheduled)));
        m_isEmpty = false;
    } else {
        const TodayPlanningSnapshot today = TodayPlanningSnapshot::build(tasks, now, calendar);
        m_title = DashboardText::text("Today");
        m_subtitle = locale.toString(today.titleDate.toDateTime().toTimeZone(calendar.timeZone()).date(),
                                     QLocale::LongFormat);
        m_isEmpty = today.isEmpty();
        if (!today.overdue.isEmpty())
            m_sections.append(section(DashboardText::text("Overdue"), ModelColors::systemRed().toVariantMap(), rows(today.overdue)));
        if (!today.dueToday.isEmpty())
            m_sections.append(section(DashboardText::text("Due Today"), ModelColors::amber().toVariantMap(), rows(today.dueToday)));
        if (!today.plannedToday.isEmpty())
            m_sections.append(section(DashboardText::text("Planned Today"), ModelColors::green().toVariantMap(),
                                      rows(today.plannedToday)));
    }
    Q_EMIT contentChanged();
}

bool PlanningPageState::setCompleted(const QString &id, bool completed)
{
    return m_feed->setCompleted(id, completed);
}

QString PlanningPageState::openableTask(const QString &id) const
{
    return m_feed->find(id) ? id : QString();
}

#include "moc_PlanningPageState.cpp"
