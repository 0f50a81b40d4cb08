#pragma once

#include "Intelligence/Priority/AIPriorityAssessment.h"
#include "Tasks/Services/SmartPriorityMarking.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

class ModelContext;
class TindrelTask;
class TindrelTaskPersistence;
class TypedDefaults;

/**
 * Whether each task's priority is automatic or the student's own, in "smart-priority.json" of the
 * AI state folder: per task the priority the advisor last applied, or a manual mark. No entry is
 * automatic; an entry whose number no longer equals the task's priority was changed by hand.
 * After a failed read or write no task follows automatic priority until the next launch, and while
 * the file could not be read nothing is written, so a later mark never replaces the unread choices.
 * Lives on the main thread.
 */
class AISmartPriorityState : public QObject, public SmartPriorityMarking
{
    Q_OBJECT
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    // The writer keeps an entry per task ever marked (about 66 bytes each), so the reader takes what
    // it writes for a few hundred thousand tasks; a smaller bound would switch automatic priority
    // off for good at the next start of a large learning space.
    static constexpr qint64 fileLimit = 16'000'000;

    /** The record is read at its first use; failures land in errorMessage. `persistence` saves a changed priority. */
    AISmartPriorityState(QString root, const TindrelTaskPersistence *persistence, QObject *parent = nullptr);

    [[nodiscard]] bool followsAutomatic(const TindrelTask &task, const TypedDefaults &defaults) const;
    void markManual(const QUuid &taskID) override;
    /** The task follows automatic priority again from its current priority. */
    void enableAutomatic(const TindrelTask &task);
    /** One recommendation for one task, as a pass hands them over. */
    struct Recommendation
    {
        const AIPriorityAssessment *assessment;
        TindrelTask *task;
    };

    /** Applies the recommendation while the context is clean and the task unchanged, open and automatic. */
    void applyAutomatic(const AIPriorityAssessment &assessment, TindrelTask &task, ModelContext &context,
                        const TypedDefaults &defaults);
    /**
     * The same for many tasks at once, each under the same conditions: one write of the record and
     * one save for all of them, and none when nothing changes. A failed save takes every one back.
     */
    void applyAutomatic(const QList<Recommendation> &recommendations, ModelContext &context, const TypedDefaults &defaults);

    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] bool hasError() const;

Q_SIGNALS:
    void errorMessageChanged();

private:
    struct Entry
    {
        std::optional<qint64> lastAppliedPriority; // none: manual
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    void ensureRead() const;
    void storeEntry(const Entry &entry, const QUuid &id);
    [[nodiscard]] bool persist(); // false after setting the error
    void persistPriorities(const QList<std::pair<TindrelTask *, qint64>> &changes, ModelContext &context);
    void fail(const QString &message);

    // Read on first use (from const questions too), hence mutable.
    // Keyed by the task: a pass looks up every task, and the id's text costs more than the lookup.
    mutable QHash<QUuid, Entry> m_entries;
    // Entries whose key is not a task id as this writer spells it: kept as read, written back.
    mutable QHash<QString, Entry> m_otherEntries;
    mutable std::optional<QString> m_errorMessage;
    QString m_root;
    const TindrelTaskPersistence *m_persistence;
    mutable bool m_readFailed = false;
    mutable bool m_read = false;
};
