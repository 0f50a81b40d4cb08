#pragma once

#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QObject>

#include <memory>

class ManageBacConnectionStorage;
class NotificationCenter;
class TypedDefaults;

/**
 * The settings window's own parts its view-models are handed by the composition root beside the
 * task services: the defaults, the import recovery and the stored school connection.
 */
class MacSettingsServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ImportRecovery *recovery READ recovery CONSTANT)

public:
    struct Parts
    {
        std::shared_ptr<TypedDefaults> defaults;
        ImportRecovery *recovery = nullptr;
        const ManageBacConnectionStorage *connection = nullptr;
        /** Where the close question's answer is announced, so the General tab shows it. */
        NotificationCenter *center = nullptr;
    };

    explicit MacSettingsServices(Parts parts, QObject *parent = nullptr);
    ~MacSettingsServices() override;

    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_parts.defaults; }
    [[nodiscard]] ImportRecovery *recovery() const { return m_parts.recovery; }
    [[nodiscard]] const ManageBacConnectionStorage *connection() const { return m_parts.connection; }
    [[nodiscard]] NotificationCenter *center() const { return m_parts.center; }

private:
    Parts m_parts;
};
