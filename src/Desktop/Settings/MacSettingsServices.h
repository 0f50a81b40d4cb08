#pragma once

#include "Models/ModelContext.h"
#include "Tasks/ImportRecovery.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class Clock;
class ManageBacConnectionStorage;
class TindrelTask;
class TypedDefaults;

/**
 * What the settings window's view-models are handed by the composition root: the defaults, the
 * clock, the import recovery, the stored school connection, the reminder reconciliation after an
 * import, and the main model context once the data is open.
 */
class MacSettingsServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ModelContext *context READ context NOTIFY contextChanged)
    Q_PROPERTY(ImportRecovery *recovery READ recovery CONSTANT)

public:
    using ReminderReconciler = std::function<void(const QList<TindrelTask *> &tasks)>;

    struct Parts
    {
        std::shared_ptr<TypedDefaults> defaults;
        std::shared_ptr<Clock> clock;
        ImportRecovery *recovery = nullptr;
        const ManageBacConnectionStorage *connection = nullptr;
        ReminderReconciler reconcile;
    };

    explicit MacSettingsServices(Parts parts, QObject *parent = nullptr);
    ~MacSettingsServices() override;

    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_parts.defaults; }
    [[nodiscard]] const std::shared_ptr<Clock> &clock() const { return m_parts.clock; }
    [[nodiscard]] ImportRecovery *recovery() const { return m_parts.recovery; }
    [[nodiscard]] const ManageBacConnectionStorage *connection() const { return m_parts.connection; }
    void reconcile(const QList<TindrelTask *> &tasks) const;

    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);

Q_SIGNALS:
    void contextChanged();

private:
    Parts m_parts;
    QPointer<ModelContext> m_context;
};
