#include "Desktop/Workspaces/MacTaskActions.h"

#include <QCoreApplication>

#include "Desktop/Workspaces/MacTaskSelection.h"
#include "Desktop/Workspaces/MacTaskTableModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Recurrence/RecurrenceEditScope.h"
#include "Tasks/Bulk/BulkTaskActionsState.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Theme/TindrelFormat.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

namespace {
QVariantMap entry(const QString &action, const QString &title, const QString &symbol, bool destructive = false)
{
    return {{QStringLiteral("action"), action},
            {QStringLiteral("title"), title},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("destructive"), destructive}};
}
QVariantMap separator() { return {{QStringLiteral("separator"), true}}; }
} // namespace

MacTaskActions::MacTaskActions(MacTaskTableModel *table, MacTaskSelection *selection, ModelContext *context,
                               const TindrelTaskOperations *operations, const TindrelTaskPersistence *persistence,
                               QObject *parent)
    : QObject(parent), m_table(table), m_selection(selection), m_context(context), m_operations(operations),
      m_persistence(persistence)
{
}

QList<TindrelTask *> MacTaskActions::inQueryOrder(const QSet<QUuid> &ids) const
{
    QList<TindrelTask *> result;
    if (!m_table)
        return result;
    for (TindrelTask *task : m_table->allTasks())
        if (ids.contains(task->id()))
            result.append(task);
    return result;
}

QList<TindrelTask *> MacTaskActions::targets(const QString &clickedId) const
{
    const QUuid clicked(clickedId);
    if (m_selection && m_selection->count() > 1 && m_selection->selected().contains(clicked)) {
        const QList<QUuid> shown = m_selection->visibleIds();
        return inQueryOrder(QSet<QUuid>(shown.begin(), shown.end()));
    }
    return inQueryOrder({clicked});
}

bool MacTaskActions::needsConfirmation(const QString &clickedId) const
{
    return targets(clickedId).size() > 1;
}

QStringList MacTaskActions::exportIds(const QString &clickedId) const
{
    const QUuid clicked(clickedId);
    if (m_selection && m_selection->selected().contains(clicked))
        return m_selection->selectedIdList();
    return clicked.isNull() ? QStringList() : QStringList{clicked.toString(QUuid::WithoutBraces)};
}

QVariantList MacTaskActions::menuEntries(const QString &clickedId) const
{
    QVariantList entries;
    if (QUuid(clickedId).isNull())
        return entries;
    const TindrelTask *task = m_table ? m_table->taskWithId(QUuid(clickedId)) : nullptr;
    if (task) {
        entries.append(entry(QStringLiteral("details"), tr("Task Details"), QStringLiteral("doc.text")));
        if (task->isDeleted()) {
            entries.append(entry(QStringLiteral("restore"), tr("Restore Task"), QStringLiteral("arrow.uturn.backward")));
            entries.append(entry(QStringLiteral("deletePermanently"), tr("Delete Permanently"), QStringLiteral("trash"), true));
        } else {
            entries.append(task->isPinned() ? entry(QStringLiteral("pin"), tr("Unpin Task"), QStringLiteral("pin.slash"))
                                            : entry(QStringLiteral("pin"), tr("Pin Task"), QStringLiteral("pin")));
            entries.append(entry(QStringLiteral("research"), tr("Find Study Resources with AI"), QStringLiteral("globe")));
            entries.append(separator());
            entries.append(entry(QStringLiteral("complete"), task->isCompleted() ? tr("Mark Incomplete") : tr("Mark Complete"),
                                 QString()));
        }
    }
    entries.append(separator());
    entries.append(entry(QStringLiteral("export"), tr("Export Selected JSON"), QStringLiteral("square.and.arrow.up")));
    return entries;
}

void MacTaskActions::perform(const QString &action, const QString &clickedId)
{
    if (!m_context || !m_table)
        return;
    const QList<TindrelTask *> chosen = targets(clickedId);
    if (chosen.isEmpty())
        return;
    if (action == QLatin1String("pin")) {
        // Several rows follow the clicked one, so that a mixed selection ends up alike.
        const bool pinned = !m_table->taskWithId(QUuid(clickedId))->isPinned();
        for (TindrelTask *task : chosen) {
            task->setIsPinned(pinned);
            if (m_persistence)
                m_persistence->saveAndSynchronize(task, *m_context);
        }
        if (!m_persistence)
            (void)m_context->save();
    } else if (action == QLatin1String("restore") && m_operations) {
        m_operations->restoreFromRecentlyDeleted(chosen, *m_context);
    } else if (action == QLatin1String("deletePermanently") && m_operations) {
        QList<TindrelTask *> deleted;
        for (TindrelTask *task : chosen)
            if (task->isDeleted())
                deleted.append(task);
        m_operations->permanentlyDelete(deleted, m_table->allTasks(), *m_context);
    }
}

void MacTaskActions::moveToRecentlyDeleted(const QString &clickedId)
{
    if (!m_context || !m_table || !m_operations)
        return;
    QList<TindrelTask *> chosen;
    for (TindrelTask *task : targets(clickedId))
        if (!task->isDeleted())
            chosen.append(task);
    if (!chosen.isEmpty())
        m_operations->deleteTasks(chosen, RecurrenceEditScope::thisOccurrence, m_table->allTasks(), *m_context, m_store);
}

void MacTaskActions::research(const QString &clickedId) const
{
    const TindrelTask *task = m_table ? m_table->taskWithId(QUuid(clickedId)) : nullptr;
    if (!task || !m_center)
        return;
    TindrelAIResearchRoute::request(task->title(), task->subject(), task->typeRawValue(), m_center);
}

QList<TindrelTask *> MacTaskActions::bulkTargets() const
{
    if (!m_selection)
        return {};
    const QList<QUuid> shown = m_selection->visibleIds();
    return inQueryOrder(QSet<QUuid>(shown.begin(), shown.end()));
}

BackupResult<QString> MacTaskActions::exportJson(const QList<QUuid> &ids) const
{
    const QList<TindrelTask *> tasks = inQueryOrder(QSet<QUuid>(ids.begin(), ids.end()));
    if (tasks.isEmpty())
        return QString();
    return TaskBackupCodec::json(tasks, {}, {}, {}, {}, m_context->clock().now());
}

bool MacTaskActions::exportToFile(const QStringList &ids, const QUrl &url)
{
    QList<QUuid> uuids;
    for (const QString &id : ids)
        uuids.append(QUuid(id));
    auto text = exportJson(uuids);
    if (!text) {
        setExportError(text.error().localizedDescription());
        return false;
    }
    if (text.value().isEmpty())
        return true;
    // Only a local path is a file name; anything else would be read as a path relative to the process.
    if (!url.isLocalFile()) {
        setExportError(QCoreApplication::translate("MacSettingsView", "Backups are saved only to folders on this computer."));
        return false;
    }
    if (auto target = AppPaths::checkReplaceableFile(url.toLocalFile()); !target) {
        setExportError(target.error());
        return false;
    }
    QSaveFile file(url.toLocalFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.value().toUtf8()) < 0 || !file.commit()) {
        setExportError(file.errorString());
        return false;
    }
    return true;
}

QUrl MacTaskActions::exportFileUrl() const { return BulkTaskActionsState::exportFileUrl(); }

void MacTaskActions::clearExportError() { setExportError({}); }

void MacTaskActions::setExportError(const QString &error)
{
    if (error == m_exportError)
        return;
    m_exportError = error;
    Q_EMIT exportErrorChanged();
}

#include "moc_MacTaskActions.cpp"
