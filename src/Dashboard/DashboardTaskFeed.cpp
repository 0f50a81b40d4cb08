#include "Dashboard/DashboardTaskFeed.h"
#include "Models/TaskDeadlineTime.h"

#include "Dashboard/DashboardText.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QTimer>

#include <algorithm>

DashboardTaskFeed::DashboardTaskFeed(Order order, QObject *parent) : QObject(parent), m_order(order) {}

void DashboardTaskFeed::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, &DashboardTaskFeed::rebuildQuery))
        return;
    rebuildQuery();
}

DashboardTaskFeed::~DashboardTaskFeed() = default;

void DashboardTaskFeed::rebuildQuery()
{
    delete m_query;
    m_query = nullptr;
    dropStoreWatch();
    m_changeSeen = false;
    if (ModelContext *context = this->context()) {
        const auto isTask = [](const EntityDescriptor *entity) { return entity == &TindrelTask::entityDescriptor(); };
        m_storeWatch = {
            connect(context, &ModelContext::objectChanged, this,
                    [this, isTask](PersistentModel *record) { if (isTask(&record->entity())) storeChanged(); }),
            connect(context, &ModelContext::membershipChanged, this,
                    [this, isTask](PersistentModel *record) { if (isTask(&record->entity())) storeChanged(); }),
            connect(context, &ModelContext::objectsChanged, this,
                    [this, isTask](const EntityDescriptor *entity) { if (isTask(entity)) storeChanged(); }),
            connect(context, &ModelContext::didRollback, this, &DashboardTaskFeed::storeChanged),
        };
    }
    Q_EMIT tasksChanged();
}

void DashboardTaskFeed::dropStoreWatch()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_storeWatch))
        disconnect(connection);
    m_storeWatch.clear();
}

void DashboardTaskFeed::storeChanged()
{
    // From now on the figures come from the tasks in memory, as every later change does.
    m_changeSeen = true;
    scheduleChange();
}

ModelContext *DashboardTaskFeed::context() const
{
    return m_services ? m_services->context() : nullptr;
}

bool DashboardTaskFeed::answersFromStore() const
{
    ModelContext *context = this->context();
    return !m_query && !m_changeSeen && context && TindrelTaskStoreQueries::answers(*context);
}

void DashboardTaskFeed::ensureQuery() const
{
    ModelContext *context = this->context();
    if (m_query || !context)
        return;
    auto *self = const_cast<DashboardTaskFeed *>(this);
    // The query follows every change itself from now on.
    self->dropStoreWatch();
    const bool newestFirst = m_order == Order::newestFirst;
    m_query = LiveQueryModel::create<TindrelTask>(
        context, {},
        [newestFirst](const TindrelTask &a, const TindrelTask &b) {
            return newestFirst ? a.createdDate() > b.createdDate() : a.createdDate() < b.createdDate();
        },
        self);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_query, signal, self, &DashboardTaskFeed::scheduleChange);
    connect(m_query, &QAbstractItemModel::rowsMoved, self, &DashboardTaskFeed::scheduleChange);
    connect(m_query, &QAbstractItemModel::modelReset, self, &DashboardTaskFeed::scheduleChange);
    connect(m_query, &QAbstractItemModel::dataChanged, self, &DashboardTaskFeed::scheduleChange);
}

void DashboardTaskFeed::scheduleChange()
{
    if (m_changePending)
        return;
    m_changePending = true;
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        Q_EMIT tasksChanged();
    });
}

QList<TindrelTask *> DashboardTaskFeed::tasks() const
{
    ensureQuery();
    return m_query ? m_query->records<TindrelTask>() : QList<TindrelTask *>();
}

TindrelTask *DashboardTaskFeed::find(const QString &id) const
{
    const QUuid uuid(id);
    if (!uuid.isNull())
        ensureQuery();
    if (uuid.isNull() || !m_query)
        return nullptr;
    for (TindrelTask *task : m_query->records<TindrelTask>())
        if (task->id() == uuid)
            return task;
    return nullptr;
}

bool DashboardTaskFeed::setCompleted(const QString &id, bool completed) const
{
    TindrelTask *task = find(id);
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (!task || !context || task->isArchived() || task->isDeleted() || task->isCompleted() == completed)
        return false;
    task->setCompleted(completed, false);
    if (const TindrelTaskPersistence *persistence = m_services->persistence())
        persistence->saveAndSynchronize(task, *context);
    return true;
}

QVariantMap DashboardTaskFeed::row(const TindrelTask &task) const
{
    const Calendar calendar = m_services ? m_services->calendar() : Calendar();
    const bool hasDeadline = task.hasDeadline() && task.deadline();
    QString deadlineText = DashboardText::text("No deadline");
    QString monthDayText = deadlineText;
    if (hasDeadline) {
        monthDayText = TindrelFormat::monthDay(*task.deadline());
        deadlineText = monthDayText;
        if (TaskDeadlineTime::hasTimeOfDay(task, calendar.timeZone())) {
            const QDateTime local = task.deadline()->toDateTime().toTimeZone(calendar.timeZone());
            deadlineText += QStringLiteral(", ") + calendar.locale().toString(local.time(), QLocale::ShortFormat);
        }
    }
    const ProgressState progress = task.progressState();
    const std::optional<double> percentage = task.tracksProgress() ? progress.percentageValue() : std::nullopt;
    const QList<TindrelSubtask *> subtasks = task.subtasks();
    const bool openSubtasks = std::any_of(subtasks.cbegin(), subtasks.cend(),
                                          [](const TindrelSubtask *subtask) { return !subtask->isCompleted(); });
    const TaskPriority priority = task.priority();
    return {
        {QStringLiteral("id"), task.id().toString(QUuid::WithoutBraces)},
        {QStringLiteral("title"), task.title()},
        {QStringLiteral("subject"), TindrelFormat::subjectDisplayName(task.subject())},
        {QStringLiteral("typeTitle"), task.type().title()},
        {QStringLiteral("symbol"), task.type().symbol()},
        {QStringLiteral("tint"), task.type().tint().toVariantMap()},
        {QStringLiteral("priorityTitle"), priority.title()},
        {QStringLiteral("priorityRaw"), qint64(priority.rawValue())},
        {QStringLiteral("deadlineText"), deadlineText},
        {QStringLiteral("monthDayText"), monthDayText},
        {QStringLiteral("tracksProgress"), task.tracksProgress()},
        {QStringLiteral("progressLabel"), progress.label()},
        {QStringLiteral("progressText"), progress.valueText()},
        {QStringLiteral("progress"), percentage ? std::clamp(*percentage, 0.0, 1.0) : -1.0},
        {QStringLiteral("isRecurring"), task.isRecurring()},
        {QStringLiteral("isCompleted"), task.isCompleted()},
        {QStringLiteral("result"), task.manageBacAssessmentSummary().value_or(QString())},
        {QStringLiteral("completionMessage"),
         openSubtasks ? task.title() + QStringLiteral("\n\n")
                 + DashboardText::text("Completing this task will also mark every subtask as complete.")
                      : task.title()},
    };
}

#include "moc_DashboardTaskFeed.cpp"
