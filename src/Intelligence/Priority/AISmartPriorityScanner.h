#pragma once

#include "Intelligence/Priority/AIPriorityAssessment.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AISmartPriorityState;
class CancellationToken;
class Clock;
class ModelContext;
class TindrelTask;
class TypedDefaults;

/**
 * Keeps the priorities of open tasks that follow automatic priority up to date: each scan first
 * re-applies what is known (local rules and any cached verdict of the current model), then asks the
 * model about the tasks without a current verdict, one at a time, 0.25 s apart. Verdicts are cached
 * in memory with the model version that gave them. Every write after an await re-reads the task
 * and the context. Lives on the main thread.
 */
class AISmartPriorityScanner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUuid activeTaskID READ activeTaskID NOTIFY activeTaskIDChanged)

public:
    struct ModelAccess
    {
        /** Whether a model can assess now. */
        std::function<bool()> ready;
        /** The version of the model that would answer; none without one. */
        std::function<std::optional<QString>()> modelVersion;
        /** One model assessment; none when the call failed (the scan then ends). */
        std::function<QCoro::Task<std::optional<AIPriorityAssessment>>(AIPriorityInput)> assess;
    };

    static constexpr double pauseBetweenCalls = 0.25;

    AISmartPriorityScanner(AISmartPriorityState *state, std::shared_ptr<TypedDefaults> defaults, Clock *clock,
                           ModelAccess model = {}, QObject *parent = nullptr);

    /** The model the scans ask; without one every scan applies the local rules alone. */
    void setModelAccess(ModelAccess model);
    /** One scan over `tasks`; returns at once while another runs. Never fails. */
    QCoro::Task<void> scan(QList<TindrelTask *> tasks, ModelContext &context,
                           std::shared_ptr<CancellationToken> cancellation = {});
    /** The cached verdict of the current model, with the local rules of the task as it is now. */
    [[nodiscard]] std::optional<AIPriorityAssessment> assessment(const TindrelTask &task) const;
    /** The task whose verdict is awaited; null otherwise. */
    [[nodiscard]] QUuid activeTaskID() const { return m_activeTaskID.value_or(QUuid()); }
    [[nodiscard]] bool isScanning() const { return m_scanning; }
    [[nodiscard]] AISmartPriorityState *state() const { return m_state; }

Q_SIGNALS:
    void activeTaskIDChanged();

private:
    struct Cached
    {
        std::optional<QString> version;
        AIPriorityAssessment assessment;
    };

    [[nodiscard]] bool ready() const { return m_model.ready && m_model.ready(); }
    [[nodiscard]] std::optional<QString> modelVersion() const
    {
        return m_model.modelVersion ? m_model.modelVersion() : std::nullopt;
    }
    void setActiveTask(std::optional<QUuid> id);
    QCoro::Task<bool> pause(std::shared_ptr<CancellationToken> cancellation);
    static QCoro::Task<void> yieldToEvents();

    AISmartPriorityState *m_state;
    std::shared_ptr<TypedDefaults> m_defaults;
    Clock *m_clock;
    ModelAccess m_model;
    QHash<QUuid, Cached> m_cached;
    std::optional<QUuid> m_activeTaskID;
    bool m_scanning = false;
};
