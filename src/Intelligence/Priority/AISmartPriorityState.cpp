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

#include <algorithm>

namespace {
const QString priorityFile = QStringLiteral("smart-priority.json");

/** The record's key of a task: its id in capitals, as every version wrote it (aiUuidText, without its cost). */
QByteArray entryKey(const QUuid &id)
{
    return id.toByteArray(QUuid::WithoutBraces).toUpper();
}

QByteArray jsonString(const QString &text)
{
    QByteArray out;
    out += '"';
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uchar(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[uchar(c) >> 4];
            out += "0123456789abcdef"[uchar(c) & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}
} // namespace

AISmartPriorityState::AISmartPriorityState(QString root, const TindrelTaskPersistence *persistence, QObject *parent)
    : QObject(parent), m_root(std::move(root)), m_persistence(persistence)
{
}

void AISmartPriorityState::ensureRead() const
{
    // Read at the first question, not when made: a large learning space's record is a few hundred
    // kilobytes of JSON that the first page never asks about.
    if (std::exchange(m_read, true))
        return;
    auto failRead = [this](const AIFailure &failure) {
        m_entries.clear();
        m_otherEntries.clear();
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
        const QUuid id = QUuid::fromString(it.key());
        if (!id.isNull() && QLatin1StringView(entryKey(id)) == it.key())
            m_entries.insert(id, entry);
        else
            m_otherEntries.insert(it.key(), entry);
    }
}

QString AISmartPriorityState::errorMessage() const
{
    ensureRead();
    return m_errorMessage.value_or(QString());
}

bool AISmartPriorityState::hasError() const
{
    ensureRead();
    return m_errorMessage.has_value();
}

bool AISmartPriorityState::followsAutomatic(const TindrelTask &task, const TypedDefaults &defaults) const
{
    ensureRead();
    if (m_errorMessage || AIPriorityModeSetting::read(defaults) == AIPriorityMode::manual)
        return false;
    const auto it = m_entries.constFind(task.id());
    if (it == m_entries.cend())
        return true;
    return it->lastAppliedPriority && *it->lastAppliedPriority == task.importance();
}

void AISmartPriorityState::markManual(const QUuid &taskID)
{
    ensureRead();
    const auto it = m_entries.constFind(taskID);
    if (it != m_entries.cend() && !it->lastAppliedPriority)
        return;
    storeEntry(Entry{}, taskID);
}

void AISmartPriorityState::enableAutomatic(const TindrelTask &task)
{
    ensureRead();
    storeEntry(Entry{task.importance()}, task.id());
}

void AISmartPriorityState::applyAutomatic(const AIPriorityAssessment &assessment, TindrelTask &task, ModelContext &context,
                                          const TypedDefaults &defaults)
{
    applyAutomatic(QList<Recommendation>{{&assessment, &task}}, context, defaults);
}

void AISmartPriorityState::applyAutomatic(const QList<Recommendation> &recommendations, ModelContext &context,
                                          const TypedDefaults &defaults)
{
    ensureRead();
    if (m_readFailed || context.hasChanges())
        return;
    QList<std::pair<TindrelTask *, qint64>> changes;
    QSet<const TindrelTask *> seen;
    for (const Recommendation &r : recommendations) {
        const TindrelTask &task = *r.task;
        if (!followsAutomatic(task, defaults) || AIPriorityInput::fromTask(task, true) != r.assessment->input
            || task.isDeleted() || task.isArchived() || task.isCompleted())
            continue;
        const qint64 priority = r.assessment->recommendedPriority;
        const auto it = m_entries.constFind(task.id());
        if ((it != m_entries.cend() && it->lastAppliedPriority == priority && task.importance() == priority)
            || seen.contains(&task))
            continue;
        seen.insert(&task);
        changes.append({r.task, priority});
    }
    if (!changes.isEmpty())
        persistPriorities(changes, context);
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
    const std::optional<Entry> previous = m_entries.contains(id) ? std::optional(m_entries.value(id)) : std::nullopt;
    m_entries.insert(id, entry);
    if (persist())
        return;
    if (previous)
        m_entries.insert(id, *previous);
    else
        m_entries.remove(id);
}

bool AISmartPriorityState::persist()
{
    const auto path = AIStateFiles::file(m_root, priorityFile, true);
    if (!path) {
        fail(path.error().description());
        return false;
    }
    // Written by hand: building a QJsonObject of many thousand entries costs more than the write.
    QList<std::pair<QByteArray, const Entry *>> sorted;
    sorted.reserve(m_entries.size() + m_otherEntries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        sorted.append({'"' + entryKey(it.key()) + '"', &it.value()});
    for (auto it = m_otherEntries.cbegin(); it != m_otherEntries.cend(); ++it)
        sorted.append({jsonString(it.key()), &it.value()});
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray bytes;
    bytes.reserve(sorted.size() * 48 + 2);
    bytes += '{';
    for (const auto &[key, entry] : std::as_const(sorted)) {
        if (bytes.size() > 1)
            bytes += ',';
        bytes += key;
        if (entry->lastAppliedPriority)
            bytes += ":{\"lastAppliedPriority\":" + QByteArray::number(*entry->lastAppliedPriority) + '}';
        else
            bytes += ":{}";
    }
    bytes += '}';
    if (auto written = AIStateFiles::write(*path, bytes); !written) {
        fail(written.error().description());
        return false;
    }
    return true;
}

void AISmartPriorityState::persistPriorities(const QList<std::pair<TindrelTask *, qint64>> &changes, ModelContext &context)
{
    // The record first: when it cannot be written, no task is changed.
    const QHash<QUuid, Entry> copy = m_entries;
    for (const auto &[task, priority] : changes)
        m_entries.insert(task->id(), Entry{priority});
    if (!persist()) {
        m_entries = copy;
        return;
    }
    // One transaction for the whole pass, and the views told once.
    ModelContext::Batch batch(context);
    bool changed = false;
    for (const auto &[task, priority] : changes) {
        if (task->importance() == priority)
            continue;
        task->setImportance(priority);
        changed = true;
    }
    if (!changed)
        return;
    if (m_persistence) {
        if (m_persistence->save(context))
            return;
    } else if (context.save()) {
        return;
    } else {
        context.rollback();
    }
    // The save rolled the tasks back; the record follows them.
    m_entries = copy;
    if (persist())
        fail(aiOutputErrorDescription(AIOutputError::saveFailed));
}

#include "moc_AISmartPriorityState.cpp"
