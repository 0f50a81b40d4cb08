#pragma once

#include "Desktop/Update/DownloadSettings.h"
#include "Desktop/Update/MacUpdateUserDriver.h"
#include "Desktop/Update/UpdateEndpoints.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/Clock.h"
#include <QtCore/QObject>

#include <QtCore/QDateTime>

#include <functional>
#include <memory>

class MacUpdateDownloadBridge;
class MacUpdateDownloadDelegate;
class TypedDefaults;
class UpdateFrameworkUpdater;

/**
 * The one owner of the update framework: makes the bridge, the user driver and the delegate,
 * mirrors the updater's state for the menu command and the settings tab, starts it once and
 * asks it to check.
 */
class MacSoftwareUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    /** The build has a signing key and an https feed: without them there is nothing to check. */
    Q_PROPERTY(bool hasUpdateChannel READ hasUpdateChannel CONSTANT)
    /** The running version as every screen shows it (UpdateVersion::runningText). */
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates NOTIFY automaticallyChecksForUpdatesChanged)
    Q_PROPERTY(bool automaticallyDownloadsUpdates READ automaticallyDownloadsUpdates NOTIFY automaticallyDownloadsUpdatesChanged)
    Q_PROPERTY(QDateTime lastUpdateCheckDate READ lastUpdateCheckDateTime NOTIFY lastUpdateCheckDateChanged)
    Q_PROPERTY(MacUpdateUserDriver *driver READ driver CONSTANT)
    Q_PROPERTY(DownloadSettings *downloadSettings READ downloadSettings CONSTANT)

public:
    struct Services
    {
        UpdateEndpoints endpoints;
        QString currentVersion;
        /** The application's folder; archives are staged in "Updates" inside it. */
        QString applicationFolder;
        std::shared_ptr<TypedDefaults> defaults;
        std::shared_ptr<Clock> clock;
        std::function<void(const QString &executable)> relaunch;
        /** What the download route's decision may read of the machine. */
        DownloadProxyResolver::Surroundings proxySurroundings = {};
    };

    explicit MacSoftwareUpdater(Services services, QObject *parent = nullptr);
    ~MacSoftwareUpdater() override;

    [[nodiscard]] bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    [[nodiscard]] bool automaticallyChecksForUpdates() const { return m_automaticallyChecks; }
    [[nodiscard]] bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloads; }
    [[nodiscard]] std::optional<Date> lastUpdateCheckDate() const { return m_lastUpdateCheckDate; }
    [[nodiscard]] QDateTime lastUpdateCheckDateTime() const;
    [[nodiscard]] bool hasStarted() const { return m_hasStarted; }
    [[nodiscard]] bool hasUpdateChannel() const { return m_hasUpdateChannel; }
    [[nodiscard]] static QString versionText();

    /** Starts the updater, once per process; the bridge listens when the first update is fetched. */
    void start();
    /** A user-initiated check while one is possible; otherwise nothing. */
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void setAutomaticChecks(bool enabled);
    Q_INVOKABLE void setAutomaticDownloads(bool enabled);

    [[nodiscard]] MacUpdateUserDriver *driver() const { return m_driver; }
    [[nodiscard]] MacUpdateDownloadBridge *bridge() const { return m_bridge; }
    /** The download settings the Software Update tab edits; read by every download made afterwards. */
    [[nodiscard]] DownloadSettings *downloadSettings() const { return m_downloadSettings; }
    [[nodiscard]] UpdateFrameworkUpdater *updater() const { return m_updater; }
    /** What the download route's decision may read of the machine. */
    [[nodiscard]] const DownloadProxyResolver::Surroundings &proxySurroundings() const { return m_proxySurroundings; }

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();
    void lastUpdateCheckDateChanged();

private:
    void mirror();

    DownloadProxyResolver::Surroundings m_proxySurroundings;
    bool m_canCheckForUpdates = false;
    bool m_hasUpdateChannel = false;
    bool m_automaticallyChecks = false;
    bool m_automaticallyDownloads = false;
    std::optional<Date> m_lastUpdateCheckDate;
    DownloadSettings *m_downloadSettings;
    MacUpdateDownloadBridge *m_bridge;
    MacUpdateUserDriver *m_driver;
    std::unique_ptr<MacUpdateDownloadDelegate> m_downloadDelegate;
    UpdateFrameworkUpdater *m_updater;
    bool m_hasStarted = false;
};
