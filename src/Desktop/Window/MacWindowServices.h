#pragma once

#include <QtCore/QObject>

#include <functional>
#include <memory>

class MacLocalModelUpkeep;
class MacPriorityScanner;
class AIPriorityModeSetting;
class MacMainWindowLifecycle;
class MacRoutes;
class ProfileAvatarStorage;
class TypedDefaults;

/**
 * The window's own parts the main window's view-models are handed by the composition root beside
 * the task services: the window lifecycle, the routes other windows use, the profile picture, the
 * defaults and the background upkeep's parts.
 */
class MacWindowServices : public QObject
{
    Q_OBJECT

public:
    MacWindowServices(std::shared_ptr<TypedDefaults> defaults, MacMainWindowLifecycle *lifecycle, MacRoutes *routes,
                      ProfileAvatarStorage *avatars, QObject *parent = nullptr);
    ~MacWindowServices() override;

    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_defaults; }
    [[nodiscard]] MacMainWindowLifecycle *lifecycle() const { return m_lifecycle; }
    [[nodiscard]] MacRoutes *routes() const { return m_routes; }
    [[nodiscard]] ProfileAvatarStorage *avatars() const { return m_avatars; }
    [[nodiscard]] MacLocalModelUpkeep *localModels() const { return m_localModels.get(); }
    /** The model manager's upkeep in place of the one without models; before the window starts its loops. */
    void setLocalModels(std::unique_ptr<MacLocalModelUpkeep> upkeep);
    [[nodiscard]] MacPriorityScanner *priorityScanner() const { return m_priorityScanner.get(); }
    /**
     * The scanner of the window's scan loop; a change of `mode` restarts the loop (or ends it in
     * manual mode). Without one the loop has nothing to scan with.
     */
    void setPriorityScanning(std::unique_ptr<MacPriorityScanner> scanner, AIPriorityModeSetting *mode);

    /**
     * How the window's loops wait to start: by default the next turn of the event loop; the
     * application holds them until the first page is drawn, since their first pass reads and
     * may write every task.
     */
    void setLoopStart(std::function<void(std::function<void()>)> defer) { m_loopStart = std::move(defer); }
    void startLoops(std::function<void()> start) const;

    /** Whether the main window may act on other windows' requests now. */
    [[nodiscard]] bool canPresentMainContent() const;
    /** Overrides the lifecycle's answer (tests). */
    void setCanPresentMainContent(std::function<bool()> test) { m_canPresent = std::move(test); }

Q_SIGNALS:
    /** The open-settings action. */
    void settingsRequested();
    /** The priority mode or the local model that would answer may have changed: the scan loop re-checks. */
    void priorityScanKeyMayHaveChanged();

private:
    std::function<void(std::function<void()>)> m_loopStart;
    std::shared_ptr<TypedDefaults> m_defaults;
    MacMainWindowLifecycle *m_lifecycle;
    MacRoutes *m_routes;
    ProfileAvatarStorage *m_avatars;
    std::function<bool()> m_canPresent;
    std::unique_ptr<MacLocalModelUpkeep> m_localModels;
    std::unique_ptr<MacPriorityScanner> m_priorityScanner;
};
