#include "Desktop/Update/MacSoftwareUpdater.h"
#include "Desktop/Update/UpdateVersion.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Desktop/Update/MacUpdateDownloadBridge.h"
#include "Desktop/Update/MacUpdateDownloadDelegate.h"
#include "Desktop/Update/MacUpdateUserDriver.h"
#include "Desktop/Update/UpdateArchiveStorage.h"
#include "Desktop/Update/UpdateFrameworkUpdater.h"
#include "Desktop/Update/UpdateLog.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>

MacSoftwareUpdater::MacSoftwareUpdater(Services services, QObject *parent)
    : QObject(parent)
    , m_hasUpdateChannel(services.endpoints.publicKey.size() == 32 && services.endpoints.feedUrl.scheme() == QLatin1String("https"))
{
    m_proxySurroundings = services.proxySurroundings;
    auto defaults = services.defaults;
    m_downloadSettings = new DownloadSettings(defaults, this);
    auto storage = std::make_unique<UpdateArchiveStorage>(
        QDir(services.applicationFolder).filePath(QStringLiteral("Updates")), services.endpoints,
        // Taken on a worker thread, through a defaults object of its own over the same file.
        [file = defaults->filePath(), surroundings = services.proxySurroundings] {
            return DownloadProxyResolver::resolve(TypedDefaults(file), surroundings);
        });
    m_bridge = new MacUpdateDownloadBridge(std::move(storage), defaults, services.clock, this);
    m_driver = new MacUpdateUserDriver(m_bridge, this);
    m_downloadDelegate = std::make_unique<MacUpdateDownloadDelegate>(m_bridge);
    m_updater = new UpdateFrameworkUpdater({services.endpoints, services.currentVersion, defaults, services.clock, services.relaunch},
                                           m_driver, m_downloadDelegate.get(), this);
    // The mirrors take the updater's values now and follow every later change, whoever makes it.
    for (auto signal : {&UpdateFrameworkUpdater::canCheckForUpdatesChanged, &UpdateFrameworkUpdater::automaticallyChecksForUpdatesChanged,
                        &UpdateFrameworkUpdater::automaticallyDownloadsUpdatesChanged, &UpdateFrameworkUpdater::lastUpdateCheckDateChanged})
        connect(m_updater, signal, this, &MacSoftwareUpdater::mirror);
    mirror();
}

MacSoftwareUpdater::~MacSoftwareUpdater()
{
    delete m_updater;
}

void MacSoftwareUpdater::mirror()
{
    if (m_canCheckForUpdates != m_updater->canCheckForUpdates()) {
        m_canCheckForUpdates = m_updater->canCheckForUpdates();
        Q_EMIT canCheckForUpdatesChanged();
    }
    if (m_automaticallyChecks != m_updater->automaticallyChecksForUpdates()) {
        m_automaticallyChecks = m_updater->automaticallyChecksForUpdates();
        Q_EMIT automaticallyChecksForUpdatesChanged();
    }
    if (m_automaticallyDownloads != m_updater->automaticallyDownloadsUpdates()) {
        m_automaticallyDownloads = m_updater->automaticallyDownloadsUpdates();
        Q_EMIT automaticallyDownloadsUpdatesChanged();
    }
    const auto last = m_updater->lastUpdateCheckDate();
    if (last.has_value() != m_lastUpdateCheckDate.has_value()
        || (last && last->secondsSinceReference() != m_lastUpdateCheckDate->secondsSinceReference())) {
        m_lastUpdateCheckDate = last;
        Q_EMIT lastUpdateCheckDateChanged();
    }
}

QDateTime MacSoftwareUpdater::lastUpdateCheckDateTime() const
{
    return m_lastUpdateCheckDate ? QDateTime::fromMSecsSinceEpoch(qint64(m_lastUpdateCheckDate->unixTime() * 1000)) : QDateTime();
}

void MacSoftwareUpdater::start()
{
    if (m_hasStarted)
        return;
    m_hasStarted = true;
    // The bridge listens only once an update is routed through it: a program whose updater cannot
    // run (no signing key built in) or finds nothing never opens a loopback port.
    if (auto started = m_updater->start(); !started)
        qCWarning(lcUpdate).noquote() << QStringLiteral("Starting the update framework failed: %1").arg(started.error());
}

void MacSoftwareUpdater::checkForUpdates()
{
    if (m_canCheckForUpdates)
        m_updater->checkForUpdates();
}

void MacSoftwareUpdater::setAutomaticChecks(bool enabled)
{
    m_updater->setAutomaticallyChecksForUpdates(enabled);
}

void MacSoftwareUpdater::setAutomaticDownloads(bool enabled)
{
    m_updater->setAutomaticallyDownloadsUpdates(enabled);
}

QString MacSoftwareUpdater::versionText() { return UpdateVersion::runningText(); }

#include "moc_MacSoftwareUpdater.cpp"
