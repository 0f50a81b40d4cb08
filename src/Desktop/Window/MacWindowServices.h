#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Models/ModelContext.h"

#include <functional>
#include <memory>

class Clock;
class MacLocalModelUpkeep;
class MacPriorityScanner;
class AIPriorityModeSetting;
class MacMainWindowLifecycle;
class MacRoutes;
class MacTaskPersistence;
class ModelContext;
class NotificationCenter;
class ProfileAvatarStorage;
class TypedDefaults;

/**
 * What the main window's view-models are handed by the composition root: the main model
 * context (once the data is open), the notification centre, the window lifecycle, the routes
 * other windows use, the task saves, the profile picture and the defaults.
 */
class MacWindowServices : public QObject
{
    Q_OBJECT

public:
    MacWindowServices(NotificationCenter *center, std::shared_ptr<TypedDefaults> defaults, std::shared_ptr<Clock> clock,
                      MacMainWindowLifecycle *lifecycle, MacRoutes *routes, MacTaskPersistence *persistence,
                      ProfileAvatarStorage *avatars, QObject *parent = nullptr);
    ~MacWindowServices() override;

    [[nodiscard]] NotificationCenter *center() const { return m_center; }
    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_defaults; }
    [[nodiscard]] const std::shared_ptr<Clock> &clock() const { return m_clock; }
    [[nodiscard]] MacMainWindowLifecycle *lifecycle() const { return m_lifecycle; }
    [[nodiscard]] MacRoutes *routes() const { return m_routes; }
    [[nodiscard]] MacTaskPersistence *persistence() const { return m_persistence; }
    [[nodiscard]] ProfileAvatarStorage *avatars() const { return m_avatars; }
    [[nodiscard]] ModelContext *context() const { return m_context; }
    [[nodiscard]] MacLocalModelUpkeep *localModels() const { return m_localModels.get(); }
    [[nodiscard]] MacPriorityScanner *priorityScanner() const { return m_priorityScanner.get(); }
    void setContext(ModelContext *context);
    /**
     * The scanner of the window's scan loop; a change of `mode` restarts the loop (or ends it in
     * manual mode). Without one the loop has nothing to scan with.
     */
    void setPriorityScanning(std::unique_ptr<MacPriorityScanner> scanner, AIPriorityModeSetting *mode);

    /** Whether the main window may act on other windows' requests now. */
    [[nodiscard]] bool canPresentMainContent() const;
    /** Overrides the lifecycle's answer (tests). */
    void setCanPresentMainContent(std::function<bool()> test) { m_canPresent = std::move(test); }

Q_SIGNALS:
    void contextChanged();
    /** The open-settings action. */
    void settingsRequested();
    /** The priority mode or the local model that would answer may have changed: the scan loop re-checks. */
    void priorityScanKeyMayHaveChanged();

private:
    NotificationCenter *m_center;
    std::shared_ptr<TypedDefaults> m_defaults;
    std::shared_ptr<Clock> m_clock;
    MacMainWindowLifecycle *m_lifecycle;
    MacRoutes *m_routes;
    MacTaskPersistence *m_persistence;
    ProfileAvatarStorage *m_avatars;
    QPointer<ModelContext> m_context;
    std::function<bool()> m_canPresent;
    std::unique_ptr<MacLocalModelUpkeep> m_localModels;
    std::unique_ptr<MacPriorityScanner> m_priorityScanner;
};
