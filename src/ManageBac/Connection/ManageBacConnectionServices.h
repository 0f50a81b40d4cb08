#pragma once

#include "ManageBac/ManageBacSite.h"

#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>
#include <memory>

class ManageBacConnectionStorage;
class ManageBacTaskImporter;
class ManageBacWebSession;
class ModelContext;
class TindrelStore;
class NotificationCenter;
class TindrelTask;
class TypedDefaults;

/**
 * What the school-connection screens are handed by the composition root: the stored connection,
 * the import, a maker of new web sessions, the full-sync settings and the import recovery the
 * settings panel hosts.
 */
class ManageBacConnectionServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ImportRecovery *recovery READ recovery CONSTANT)

public:
    struct Parts
    {
        const ManageBacConnectionStorage *storage = nullptr;
        NotificationCenter *center = nullptr;
        const ManageBacTaskImporter *importer = nullptr;
        /** A new idle session; each sheet and each disconnect takes its own. */
        std::function<std::unique_ptr<ManageBacWebSession>()> makeSession;
        ManageBacSite site;
        std::shared_ptr<TypedDefaults> defaults;
        ImportRecovery *recovery = nullptr;
        /** Rebuilds the pending reminders of the given tasks. */
        std::function<void(const QList<TindrelTask *> &)> reconcileReminders;
        /** The main context and the app-wide store as they are now; a host may hand its own instead. */
        std::function<ModelContext *()> context;
        std::function<TindrelStore *()> store;
    };

    explicit ManageBacConnectionServices(Parts parts, QObject *parent = nullptr);
    ~ManageBacConnectionServices() override;

    [[nodiscard]] const Parts &parts() const { return m_parts; }
    [[nodiscard]] ImportRecovery *recovery() const { return m_parts.recovery; }

private:
    Parts m_parts;
};
