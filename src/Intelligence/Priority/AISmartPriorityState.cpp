#include "Intelligence/Priority/AISmartPriorityState.h"

#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Intelligence/Planning/AIStateFiles.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {
const QString priorityFile = QStringLiteral("smart-priority.json");
}

AISmartPriorityState::AISmartPriorityState(QString root, const TindrelTaskPersistence *persistence, QObject *parent)
    : QObject(parent), m_root(std::move(root)), m_persistence(persistence)
{
    auto failRead = [this](const AIFailure &failure) {
        m_entries.clear();
        m_readFailed = true;
        m_errorMessage = failure.description();
    };
    const auto path = AIStateFiles::file(m_root, priorityFile, false);
    if (!path)
        { failRead(path.error()); return; }
    const auto bytes = AIStateFiles::read(*path, fileLimit, AIOutputError::invalidDraft);
    if (!bytes)
        { failRead(bytes.error()); return; }
    if (!*bytes)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(**bytes);
    if (!doc.isObject())
        { failRead(AIFailure::of(AIOutputError::invalidDraft)); return; }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            { failRead(AIFailure::of(AIOutputError::invalidDraft)); return; }
        const QJsonValue last = it.value().toObject().value(QLatin1String("lastAppliedPriority"));
        Entry entry;
        if (last.isDouble())
            entry.lastAppliedPriority = qint64(last.toDouble());
        else if (!last.isUndefined() && !last.isNull())
            { failRead(AIFailure::of(AIOutputError::invalidDraft)); return; }
        m_entries.insert(it.key(), entry);
    }
}

bool AISmartPriorityState::followsAutomatic(const TindrelTask &task, const TypedDefaults &defaults) const
{
    if (m_errorMessage || AIPriorityModeSetting::read(defaults) == AIPriorityMode::manual)
        return false;
    const auto it = m_entries.constFind(aiUuidText(task.id()));
    if (it == m_entries.cend())
        return true;
    return it->lastAppliedPriority && *it->lastAppliedPriority == task.importance();
}

void AISmartPriorityState::markManual(const QUuid &taskID)
{
    const auto it = m_entries.constFind(aiUuidText(taskID));
    if (it != m_entries.cend() && !it->lastAppliedPriority)
        return;
    storeEntry(Entry{}, taskID);
}

void AISmartPriorityState::enableAutomatic(const TindrelTask &task)
{
    storeEntry(Entry{task.importance()}, task.id());
}

void AISmartPriorityState::applyAutomatic(const AIPriorityAssessment &assessment, TindrelTask &task, ModelContext &context,
                                          const TypedDefaults &defaults)
{
    if (context.hasChanges() || !followsAutomatic(task, defaults)
        || AIPriorityInput::fromTask(task, true) != assessment.input || task.isDeleted() || task.isArchived()
        || task.isCompleted())
        return;
    persistPriority(assessment.recommendedPriority, task, context);
}

void AISmartPriorityState::fail(const QString &message)
{
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void AISmartPriorityState::storeEntry(const Entry &entry, const QUuid &id)
{
    if (m_readFailed)
        return; // what could not be read must not be replaced by a record without it
    const QString key = aiUuidText(id);
    const std::optional<Entry> previous = m_entries.contains(key) ? std::optional(m_entries.value(key)) : std::nullopt;
    m_entries.insert(key, entry);
    if (persist())
        return;
    if (previous)
        m_entries.insert(key, *previous);
    else
        m_entries.remove(key);
}

bool AISmartPriorityState::persist()
{
    const auto path = AIStateFiles::file(m_root, priorityFile, true);
    if (!path) {
        fail(path.error().description());
        return false;
    }
    QJsonObject object;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QJsonObject entry;
        if (it->lastAppliedPriority)
            entry.insert(QStringLiteral("lastAppliedPriority"), *it->lastAppliedPriority);
        object.insert(it.key(), entry);
    }
    if (auto written = AIStateFiles::write(*path, QJsonDocument(object).toJson(QJsonDocument::Compact)); !written) {
        fail(written.error().description());
        return false;
    }
    return true;
}

void AISmartPriorityState::persistPriority(qint64 priority, TindrelTask &task, ModelContext &context)
{
    if (m_readFailed)
        return;
    const QString key = aiUuidText(task.id());
    const auto it = m_entries.constFind(key);
    if (it != m_entries.cend() && it->lastAppliedPriority == priority && task.importance() == priority)
        return;
    const QHash<QString, Entry> copy = m_entries;
    m_entries.insert(key, Entry{priority});
    if (!persist()) {
        m_entries = copy;
        return;
    }
    if (task.importance() == priority)
        return;
    task.setImportance(priority);
    if (m_persistence) {
        if (m_persistence->save(context))
            return;
    } else if (context.save()) {
        return;
    } else {
        context.rollback();
    }
    // The save rolled the task back; the record follows it.
    m_entries = copy;
    if (persist())
        fail(aiOutputErrorDescription(AIOutputError::saveFailed));
}
