#include "Desktop/Settings/MacSoftwareUpdateSettingsState.h"

#include "Desktop/Update/UpdateVersion.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/TypedDefaults.h"
#include "Theme/TindrelBilingualText.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QFutureWatcher>
#include <QtCore/QLocale>

using TindrelBilingualText::pick;

const QStringList MacSoftwareUpdateSettingsState::proxyModes{QStringLiteral("automatic"), QStringLiteral("direct"),
                                                             QStringLiteral("custom")};

MacSoftwareUpdateSettingsState::MacSoftwareUpdateSettingsState(QObject *parent)
    : QObject(parent)
{
}

void MacSoftwareUpdateSettingsState::setUpdater(MacSoftwareUpdater *updater)
{
    if (m_updater == updater)
        return;
    if (m_updater)
        m_updater->disconnect(this);
    m_updater = updater;
    if (updater) {
        for (auto signal : {&MacSoftwareUpdater::canCheckForUpdatesChanged, &MacSoftwareUpdater::automaticallyChecksForUpdatesChanged,
                            &MacSoftwareUpdater::automaticallyDownloadsUpdatesChanged, &MacSoftwareUpdater::lastUpdateCheckDateChanged})
            connect(updater, signal, this, &MacSoftwareUpdateSettingsState::changed);
        connect(updater->downloadSettings(), &DownloadSettings::changed, this, [this] {
            Q_EMIT changed();
            detectRoute();
        });
    }
    Q_EMIT changed();
    detectRoute();
}

QString MacSoftwareUpdateSettingsState::buildNumber()
{
    // The composition root sets it from the build's TINDREL_BUILD_NUMBER setting.
    return QCoreApplication::instance() ? QCoreApplication::instance()->property("tindrelBuildNumber").toString() : QString();
}

QString MacSoftwareUpdateSettingsState::versionText() { return UpdateVersion::runningText(); }

bool MacSoftwareUpdateSettingsState::hasLastChecked() const
{
    return m_updater && m_updater->lastUpdateCheckDate();
}

QString MacSoftwareUpdateSettingsState::lastCheckedText() const
{
    if (!hasLastChecked())
        return {};
    const QDateTime when = m_updater->lastUpdateCheckDateTime().toLocalTime();
    const QLocale locale;
    // Abbreviated month, day, hour and minute, with a day-period mark where the locale uses one.
    const bool twelveHour = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive)
        || locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'));
    if (locale.language() == QLocale::Chinese)
        return locale.toString(when, QStringLiteral("M月d日 HH:mm"));
    return locale.toString(when, twelveHour ? QStringLiteral("MMM d, h:mm AP") : QStringLiteral("d MMM, HH:mm"));
}

bool MacSoftwareUpdateSettingsState::canCheckForUpdates() const
{
    return m_updater && m_updater->hasUpdateChannel() && m_updater->canCheckForUpdates();
}

bool MacSoftwareUpdateSettingsState::hasUpdateChannel() const
{
    return m_updater && m_updater->hasUpdateChannel();
}

bool MacSoftwareUpdateSettingsState::automaticallyChecks() const
{
    return m_updater && m_updater->automaticallyChecksForUpdates();
}

bool MacSoftwareUpdateSettingsState::automaticallyDownloads() const
{
    return m_updater && m_updater->automaticallyDownloadsUpdates();
}

bool MacSoftwareUpdateSettingsState::parallelDownloads() const
{
    return !m_updater || m_updater->downloadSettings()->parallelDownloads();
}

int MacSoftwareUpdateSettingsState::connections() const
{
    return m_updater ? m_updater->downloadSettings()->connections() : 64;
}

int MacSoftwareUpdateSettingsState::proxyModeIndex() const
{
    const int index = m_updater ? int(proxyModes.indexOf(m_updater->downloadSettings()->proxyMode())) : 0;
    return index < 0 ? 0 : index;
}

QStringList MacSoftwareUpdateSettingsState::proxyModeLabels()
{
    return {pick(QStringLiteral("Automatic (System / Clash / Stash)"), QStringLiteral("自动适配（系统 / Clash / Stash）")),
            pick(QStringLiteral("Direct (No Proxy)"), QStringLiteral("直连（不使用代理）")),
            pick(QStringLiteral("Custom Proxy"), QStringLiteral("自定义代理"))};
}

bool MacSoftwareUpdateSettingsState::showsCustomProxy() const
{
    return m_updater && m_updater->downloadSettings()->proxyMode() == QLatin1String("custom");
}

QString MacSoftwareUpdateSettingsState::customProxyURL() const
{
    return m_updater ? m_updater->downloadSettings()->customProxyURL() : QString();
}

QString MacSoftwareUpdateSettingsState::detectedRouteText() const
{
    if (m_detectedProxy.isEmpty())
        return pick(QStringLiteral("Detecting…"), QStringLiteral("检测中…"));
    if (m_detectedProxy == QLatin1String("direct"))
        return pick(QStringLiteral("Direct"), QStringLiteral("直连"));
    return m_detectedProxy;
}

QVariantMap MacSoftwareUpdateSettingsState::texts()
{
    return {
        {QStringLiteral("downloads"), pick(QStringLiteral("Downloads & Proxy"), QStringLiteral("下载与代理加速"))},
        {QStringLiteral("parallel"), pick(QStringLiteral("Parallel Downloads"), QStringLiteral("多线程分段加速"))},
        {QStringLiteral("connections"), pick(QStringLiteral("Maximum Parallel Connections"), QStringLiteral("最大并行连接数"))},
        {QStringLiteral("proxyMode"), pick(QStringLiteral("Proxy Mode"), QStringLiteral("代理模式"))},
        {QStringLiteral("placeholder"),
         pick(QStringLiteral("Proxy URL (e.g. http://127.0.0.1:7890)"), QStringLiteral("代理地址（例如 http://127.0.0.1:7890）"))},
        {QStringLiteral("route"), pick(QStringLiteral("Detected Route"), QStringLiteral("当前生效路由"))},
        {QStringLiteral("warning"),
         pick(QStringLiteral("Downloads may take longer with one connection. For faster downloads, keep parallel downloads on."),
              QStringLiteral("关闭后将使用单连接下载，下载时间可能更长。建议保持开启。"))},
    };
}

void MacSoftwareUpdateSettingsState::checkForUpdates()
{
    if (m_updater)
        m_updater->checkForUpdates();
}

void MacSoftwareUpdateSettingsState::setAutomaticChecks(bool enabled)
{
    if (m_updater)
        m_updater->setAutomaticChecks(enabled);
}

void MacSoftwareUpdateSettingsState::setAutomaticDownloads(bool enabled)
{
    if (m_updater && m_updater->automaticallyChecksForUpdates())
        m_updater->setAutomaticDownloads(enabled);
}

void MacSoftwareUpdateSettingsState::setParallelDownloads(bool enabled)
{
    if (m_updater)
        m_updater->downloadSettings()->setParallelDownloads(enabled);
}

void MacSoftwareUpdateSettingsState::setConnections(int connections)
{
    if (m_updater)
        m_updater->downloadSettings()->setConnections(connections);
}

void MacSoftwareUpdateSettingsState::setProxyModeIndex(int index)
{
    if (m_updater && index >= 0 && index < proxyModes.size())
        m_updater->downloadSettings()->setProxyMode(proxyModes[index]);
}

bool MacSoftwareUpdateSettingsState::setCustomProxyURL(const QString &text)
{
    if (!m_updater)
        return false;
    const bool stored = m_updater->downloadSettings()->setCustomProxyURL(text);
    const QString error = stored ? QString()
                                 : pick(QStringLiteral("A proxy address with a user name or password is not saved. Enter only the scheme, host and port."),
                                        QStringLiteral("含有用户名或密码的代理地址不会被保存，请只填写协议、主机和端口。"));
    if (error != m_customProxyError) {
        m_customProxyError = error;
        Q_EMIT changed();
    }
    return stored;
}

void MacSoftwareUpdateSettingsState::detectRoute()
{
    if (!m_updater)
        return;
    const auto *settings = m_updater->downloadSettings();
    const QString key = settings->proxyMode() + QLatin1Char('-') + settings->customProxyURL();
    if (key == m_routeKey && !m_detectedProxy.isEmpty())
        return;
    m_routeKey = key;
    const int generation = ++m_generation;
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Only the newest run's answer counts; an older one finishing late is dropped.
        if (generation != m_generation)
            return;
        m_detectedProxy = watcher->result();
        Q_EMIT changed();
        Q_EMIT routeDetected();
    });
    // A defaults object of the thread's own over the same file: QSettings objects are not shared across threads.
    watcher->setFuture(QtConcurrent::run([file = settings->defaults()->filePath(), surroundings = m_updater->proxySurroundings()] {
        return DownloadProxyResolver::resolve(TypedDefaults(file), surroundings).summary;
    }));
}

#include "moc_MacSoftwareUpdateSettingsState.cpp"
