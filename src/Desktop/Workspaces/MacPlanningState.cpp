#include "Desktop/Workspaces/MacPlanningState.h"

#include "Desktop/Workspaces/MacCompactTaskRow.h"
#include "Models/LiveQueryModel.h"
#include "Tasks/Services/TaskServicesFollowing.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"

#include <QtCore/QCoreApplication>

MacPlanningState::MacPlanningState(QObject *parent) : QObject(parent) {}

void MacPlanningState::setServices(TaskServices *services)
{
    if (!TaskServicesFollowing::assign(m_services, services, this, &MacPlanningState::followContext))
        return;
    Q_EMIT setupChanged();
    followContext();
}

void MacPlanningState::followContext()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context == m_context) {
        reload();
        return;
    }
    m_context = context;
    delete m_tasks;
    m_tasks = nullptr;
    if (context) {
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        // Any change of the query or of a listed task's fields re-buckets the page, once per turn
        // of the event loop however many fields a save wrote.
        const auto schedule = [this] { scheduleReload(); };
        connect(m_tasks, &QAbstractItemModel::modelReset, this, schedule);
        connect(m_tasks, &QAbstractItemModel::layoutChanged, this, schedule);
        connect(m_tasks, &QAbstractItemModel::rowsInserted, this, schedule);
        connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, schedule);
        connect(m_tasks, &QAbstractItemModel::rowsMoved, this, schedule);
        connect(m_tasks, &QAbstractItemModel::dataChanged, this, schedule);
    }
    reload();
}

QString MacPlanningState::modeValue() const
{
    return m_mode == MacPlanningMode::week ? QStringLiteral("week") : QStringLiteral("today");
}

void MacPlanningState::setModeValue(const QString &mode)
{
    const MacPlanningMode next = mode == QLatin1String("week") ? MacPlanningMode::week : MacPlanningMode::today;
    if (next == m_mode)
        return;
    m_mode = next;
    reload();
}

QString MacPlanningState::emptyTitle() const
{
    return m_mode == MacPlanningMode::today ? QCoreApplication::translate("MacPlanningView", "Nothing Planned Today")
                                            : QCoreApplication::translate("MacPlanningView", "No tasks this week");
}

QString MacPlanningState::emptySymbol() const
{
    return m_mode == MacPlanningMode::today ? QStringLiteral("sun.max") : QStringLiteral("calendar");
}

void MacPlanningState::scheduleReload()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QMetaObject::invokeMethod(this, &MacPlanningState::reload, Qt::QueuedConnection);
}

void MacPlanningState::reload()
{
    m_reloadPending = false;
    m_sections.clear();
    m_visibleTaskCount = 0;
    const TaskServices *services = m_services;
    if (m_tasks && services && services->clock()) {
        const Date now = services->clock()->now();
        const Calendar calendar = services->calendar();
        const QList<TindrelTask *> active = MacPlanningSections::activeTasks(m_tasks->records<TindrelTask>());
        const QList<MacTaskSection> sections = m_mode == MacPlanningMode::today
                                                   ? MacPlanningSections::todaySections(active, now, calendar)
                                                   : MacPlanningSections::weekSections(active, now, calendar);
        for (const MacTaskSection &section : sections) {
            if (section.tasks.isEmpty())
                continue;
            QVariantList rows;
            for (const TindrelTask *task : section.tasks)
                rows.append(MacCompactTaskRow::values(*task));
            m_sections.append(QVariantMap{{QStringLiteral("title"), section.title}, {QStringLiteral("tasks"), rows}});
        }
        m_visibleTaskCount = MacPlanningSections::visibleTaskCount(m_mode, active, now, calendar);
    }
    Q_EMIT changed();
}
