#include "Tasks/Bulk/BulkTaskActionsState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include <algorithm>

BulkTaskActionsState::BulkTaskActionsState(BulkTaskActions::Services services, const QList<QUuid> &selectedIDs,
                                           TaskList allTasks, ModelContext *context, TindrelStore *store, Date now,
                                           QObject *parent)
    : QObject(parent), m_actions(std::move(services)), m_selectedIDs(selectedIDs), m_allTasks(std::move(allTasks)),
      m_context(context), m_store(store)
{
    m_choice.plannedDate = now;
    const QList<TindrelTask *> selected = selectedTasks(m_allTasks ? m_allTasks() : QList<TindrelTask *>());
    m_includesRecurringTask = std::any_of(selected.begin(), selected.end(), [](const TindrelTask *t) { return t->isRecurring(); });

    QStringList names = store ? store->selectedSubjectTitles() : QStringList();
    for (const TindrelTask *task : selected)
        names.append(task->subject());
    names.removeAll(QString());
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    for (const QString &name : names)
        m_subjects.append(QVariantMap{{QStringLiteral("value"), name},
                                      {QStringLiteral("title"), TindrelFormat::subjectDisplayName(name)}});

    if (!selected.isEmpty()) {
        m_choice.subject = selected.first()->subject();
        m_choice.priority = selected.first()->priority();
    } else if (!names.isEmpty()) {
        m_choice.subject = names.first();
    }
    for (const TindrelTask *task : selected) {
        if (task->plannedDate()) {
            m_choice.plannedDate = *task->plannedDate();
            break;
        }
    }
}

QList<TindrelTask *> BulkTaskActionsState::selectedTasks(const QList<TindrelTask *> &all) const
{
    const QSet<QUuid> wanted(m_selectedIDs.begin(), m_selectedIDs.end());
    QList<TindrelTask *> result;
    for (TindrelTask *task : all)
        if (wanted.contains(task->id()))
            result.append(task);
    return result;
}

QVariantList BulkTaskActionsState::actions() const
{
    QVariantList list;
    for (BulkTaskAction action : BulkTaskActionInfo::allCases())
        list.append(QVariantMap{{QStringLiteral("value"), BulkTaskActionInfo::rawValue(action)},
                                {QStringLiteral("title"), BulkTaskActionInfo::title(action)}});
    return list;
}

QString BulkTaskActionsState::action() const { return BulkTaskActionInfo::rawValue(m_choice.action); }

void BulkTaskActionsState::setAction(const QString &raw)
{
    const std::optional<BulkTaskAction> action = BulkTaskActionInfo::fromRawValue(raw);
    if (!action || *action == m_choice.action)
        return;
    m_choice.action = *action;
    Q_EMIT changed();
}

void BulkTaskActionsState::setScopeIndex(int index)
{
    if (index == m_scopeIndex)
        return;
    m_scopeIndex = index;
    m_choice.scope = scope();
    Q_EMIT changed();
}

RecurrenceEditScope BulkTaskActionsState::scope() const
{
    switch (m_scopeIndex) {
    case 2: return RecurrenceEditScope::entireSeries;
    case 1: return RecurrenceEditScope::thisAndFuture;
    default: return RecurrenceEditScope::thisOccurrence;
    }
}

void BulkTaskActionsState::setSubject(const QString &subject)
{
    if (subject == m_choice.subject)
        return;
    m_choice.subject = subject;
    Q_EMIT changed();
}

void BulkTaskActionsState::setPriority(int priority)
{
    const std::optional<TaskPriority> chosen = TaskPriority::fromRawValue(priority);
    if (!chosen || *chosen == m_choice.priority)
        return;
    m_choice.priority = *chosen;
    Q_EMIT changed();
}

QVariantList BulkTaskActionsState::priorities() const
{
    QVariantList list;
    for (TaskPriority priority : TaskPriority::allCases())
        list.append(QVariantMap{{QStringLiteral("value"), int(priority.rawValue())},
                                {QStringLiteral("title"), priority.title()},
                                {QStringLiteral("symbol"), priority.symbol()}});
    return list;
}

void BulkTaskActionsState::setHasPlannedDate(bool on)
{
    if (on == m_choice.hasPlannedDate)
        return;
    m_choice.hasPlannedDate = on;
    Q_EMIT changed();
}

void BulkTaskActionsState::setPlannedDate(const QDateTime &date)
{
    if (!date.isValid() || Date::fromDateTime(date) == m_choice.plannedDate)
        return;
    m_choice.plannedDate = Date::fromDateTime(date);
    Q_EMIT changed();
}

QString BulkTaskActionsState::confirmationButtonTitle() const
{
    return BulkTaskActionInfo::confirmationButtonTitle(m_choice.action);
}

bool BulkTaskActionsState::canConfirm() const
{
    return m_choice.action != BulkTaskAction::subject || !m_choice.subject.isEmpty();
}

QString BulkTaskActionsState::confirmationKind() const
{
    if (m_choice.action == BulkTaskAction::complete)
        return QStringLiteral("complete");
    return m_choice.action == BulkTaskAction::delete_ ? QStringLiteral("delete") : QString();
}

void BulkTaskActionsState::apply()
{
    if (!m_context || !canConfirm())
        return;
    const QList<TindrelTask *> all = m_allTasks ? m_allTasks() : QList<TindrelTask *>();
    const BackupResult<QString> result = m_actions.apply(m_choice, selectedTasks(all), all, *m_context, m_store);
    if (m_choice.action != BulkTaskAction::exportJSON) {
        Q_EMIT finished();
        return;
    }
    if (!result) {
        setExportError(result.error().localizedDescription());
        return;
    }
    m_exportText = result.value();
    Q_EMIT exportReady();
}

QUrl BulkTaskActionsState::exportFileUrl()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                   .filePath(QStringLiteral("tindrel-selected-tasks.json")));
}

bool BulkTaskActionsState::saveExport(const QUrl &url)
{
    const BackupResult<void> written = TaskBackupDocument{m_exportText}.write(url.toLocalFile());
    if (!written) {
        setExportError(written.error().localizedDescription());
        return false;
    }
    Q_EMIT finished();
    return true;
}

void BulkTaskActionsState::setExportError(const QString &error)
{
    if (error == m_exportError)
        return;
    m_exportError = error;
    Q_EMIT exportErrorChanged();
}

#include "moc_BulkTaskActionsState.cpp"
