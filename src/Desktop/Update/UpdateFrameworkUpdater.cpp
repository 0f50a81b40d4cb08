#include "Desktop/Update/UpdateFrameworkUpdater.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Desktop/Update/UpdateArchiveExtractor.h"
#include "Desktop/Update/UpdateArchiveStorage.h"
#include "Desktop/Update/UpdateInstaller.h"
#include "Desktop/Update/UpdateLog.h"
#include "Desktop/Update/UpdateSignature.h"
#include "Desktop/Update/UpdateUserDriver.h"
#include "Desktop/Update/UpdateVersion.h"
#include "Desktop/Update/Wakeup.h"
#include "Platform/Log.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace {

const QString automaticChecksKey = QStringLiteral("tindrel.updates.automaticallyChecks");
const QString automaticDownloadsKey = QStringLiteral("tindrel.updates.automaticallyDownloads");
const QString lastCheckKey = QStringLiteral("tindrel.updates.lastCheckTime");
const QString skippedVersionKey = QStringLiteral("tindrel.updates.skippedVersion");

bool isLoopbackHttp(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

} // namespace

UpdateFrameworkUpdater::UpdateFrameworkUpdater(Services services, UpdateUserDriver *driver, UpdaterDelegate *delegate,
                                               QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_driver(driver)
    , m_delegate(delegate)
{
}

UpdateFrameworkUpdater::~UpdateFrameworkUpdater()
{
    if (m_automaticTimer)
        m_services.clock->cancel(m_automaticTimer);
}

bool UpdateFrameworkUpdater::automaticallyChecksForUpdates() const
{
    return m_services.defaults->boolean(automaticChecksKey).valueOr(false);
}

void UpdateFrameworkUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (enabled == automaticallyChecksForUpdates())
        return;
    m_services.defaults->setBoolean(automaticChecksKey, enabled);
    Q_EMIT automaticallyChecksForUpdatesChanged();
}

bool UpdateFrameworkUpdater::automaticallyDownloadsUpdates() const
{
    return m_services.defaults->boolean(automaticDownloadsKey).valueOr(false);
}

void UpdateFrameworkUpdater::setAutomaticallyDownloadsUpdates(bool enabled)
{
    if (enabled == automaticallyDownloadsUpdates())
        return;
    m_services.defaults->setBoolean(automaticDownloadsKey, enabled);
    Q_EMIT automaticallyDownloadsUpdatesChanged();
}

std::optional<Date> UpdateFrameworkUpdater::lastUpdateCheckDate() const
{
    if (const auto seconds = m_services.defaults->number(lastCheckKey).value)
        return Date(*seconds);
    return std::nullopt;
}

void UpdateFrameworkUpdater::setInCycle(bool inCycle)
{
    const bool could = canCheckForUpdates();
    m_inCycle = inCycle;
    if (could != canCheckForUpdates())
        Q_EMIT canCheckForUpdatesChanged();
}

Result<void> UpdateFrameworkUpdater::start()
{
    if (m_started)
        return {};
    if (m_services.endpoints.publicKey.size() != 32)
        return Failure{QStringLiteral("no update signing key is built in")};
    if (m_services.endpoints.feedUrl.scheme() != QLatin1String("https"))
        return Failure{QStringLiteral("the update feed is not an https address")};
    m_network = std::make_unique<QNetworkAccessManager>();
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_started = true;
    Q_EMIT canCheckForUpdatesChanged();
    // Hourly look at the last check, so a machine that slept through the day checks on waking.
    m_automaticTimer = m_services.clock->callEvery(3600, this, [this] { automaticTick(); });
    automaticTick();
    return {};
}

void UpdateFrameworkUpdater::automaticTick()
{
    if (!automaticallyChecksForUpdates() || !canCheckForUpdates())
        return;
    const auto last = lastUpdateCheckDate();
    if (last && m_services.clock->now().secondsSince(*last) < automaticCheckInterval)
        return;
    runCycle(UpdateCycleKind::automatic);
}

void UpdateFrameworkUpdater::checkForUpdates()
{
    if (canCheckForUpdates())
        runCycle(UpdateCycleKind::userInitiated);
}

QCoro::Task<Result<QByteArray>> UpdateFrameworkUpdater::fetchFeed()
{
    QNetworkRequest request(m_services.endpoints.feedUrl);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(m_services.endpoints.extraCertificateAuthorities);
    request.setSslConfiguration(tls);
    request.setTransferTimeout(30'000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QPointer<QNetworkReply> reply = m_network->get(request);
    const auto cleanup = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    QByteArray body;
    bool tooLarge = false;
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > largestFeed && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    if (!reply)
        co_return Failure{tr("The update feed could not be read.")};
    if (reply->isOpen())
        body += reply->readAll();
    if (tooLarge)
        co_return Failure{tr("The update feed is too large.")};
    if (reply->error() != QNetworkReply::NoError)
        co_return Failure{tr("The update feed could not be read: %1").arg(reply->errorString())};
    if (reply->url().scheme() != QLatin1String("https"))
        co_return Failure{tr("The update feed could not be read.")};
    co_return body;
}

QCoro::Task<UpdateUserDriver::Choice> UpdateFrameworkUpdater::ask(const UpdateFeedItem &item)
{
    std::optional<UpdateUserDriver::Choice> choice;
    Wakeup answered;
    m_driver->showUpdateFound(item, [&choice, &answered](UpdateUserDriver::Choice made) {
        choice = made;
        answered.wake();
    });
    while (!choice)
        co_await answered.wait();
    co_return *choice;
}

QCoro::Task<Result<QString>> UpdateFrameworkUpdater::download(const UpdateFeedItem &item, QString folder)
{
    // The feed's own address must be a release archive on the release origin over https, of a
    // declared size: a length of 0 would otherwise switch off every size check below.
    const qint64 length = item.contentLength <= quint64(UpdateArchiveStorage::largestArchive) ? qint64(item.contentLength) : 0;
    if (!UpdateArchiveStorage::allowsUpdateArchive(m_services.endpoints, *item.archiveUrl, length))
        co_return Failure{tr("The update archive's address or size is not allowed.")};
    UpdateDownloadRequest request;
    request.url = *item.archiveUrl;
    m_delegate->willDownloadUpdate(item, request);
    // Plain http only to the bridge's route, which only the delegate hands out; the feed cannot name one.
    const bool routed = request.url != *item.archiveUrl;
    if (routed ? !isLoopbackHttp(request.url) : request.url.scheme() != QLatin1String("https"))
        co_return Failure{tr("The update archive's address is not allowed.")};

    QNetworkRequest networkRequest(request.url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(m_services.endpoints.extraCertificateAuthorities);
    networkRequest.setSslConfiguration(tls);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (routed)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QFile file(folder + QStringLiteral("/update.zip"));
    if (!file.open(QIODevice::WriteOnly))
        co_return Failure{tr("The update could not be saved.")};
    auto cancellation = std::make_shared<CancellationToken>();
    QPointer<QNetworkReply> reply = m_network->get(networkRequest);
    // Bytes wait in the reply only until the next readyRead writes them to the file.
    reply->setReadBufferSize(qint64(1) << 20);
    const auto cleanup = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    bool timedOut = false;
    bool writeFailed = false;
    bool tooLong = false;
    qint64 received = 0;
    connect(cancellation.get(), &CancellationToken::cancelled, reply, &QNetworkReply::abort);
    m_driver->showDownloadInitiated([weak = std::weak_ptr(cancellation)] {
        if (auto token = weak.lock())
            token->cancel();
    });

    // The time-out counts only time without progress: neither bytes here nor movement of the probe.
    Date lastActivity = m_services.clock->now();
    qint64 lastProbe = request.progressProbe ? request.progressProbe() : 0;
    const auto watchdog = m_services.clock->callEvery(1.0, reply, [&, probe = request.progressProbe] {
        if (probe) {
            const qint64 now = probe();
            if (now != lastProbe) {
                lastProbe = now;
                lastActivity = m_services.clock->now();
            }
        }
        if (m_services.clock->now().secondsSince(lastActivity) >= double(request.timeout.count()) && reply) {
            timedOut = true;
            reply->abort();
        }
    });
    const auto stopWatchdog = qScopeGuard([clock = m_services.clock, watchdog] { clock->cancel(watchdog); });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            m_driver->showDownloadDidReceiveExpectedContentLength(length.toULongLong());
    });
    // Never more than the declared length reaches the disk: a longer body stops the download.
    const auto take = [&] {
        if (!reply || !reply->isOpen() || tooLong || writeFailed)
            return;
        const QByteArray data = reply->read(std::min<qint64>(reply->bytesAvailable(), length - received + 1));
        if (data.isEmpty())
            return;
        lastActivity = m_services.clock->now();
        if (received + data.size() > length) {
            tooLong = true;
            reply->abort();
            return;
        }
        received += data.size();
        if (file.write(data) != data.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        m_driver->showDownloadDidReceiveData(quint64(data.size()));
    };
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        while (reply && reply->bytesAvailable() > 0 && !tooLong && !writeFailed)
            take();
    });
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    if (!reply)
        co_return Failure{tr("The update could not be downloaded.")};
    while (reply->isOpen() && reply->bytesAvailable() > 0 && !tooLong && !writeFailed)
        take();
    file.close();
    if (cancellation->isCancelled())
        co_return Failure{QString()};
    if (timedOut)
        co_return Failure{tr("The update download timed out.")};
    if (tooLong)
        co_return Failure{tr("The update archive is larger than announced.")};
    if (writeFailed)
        co_return Failure{tr("The update could not be saved.")};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        co_return Failure{tr("The update could not be downloaded: %1").arg(reply->errorString())};
    co_return file.fileName();
}

QCoro::Task<> UpdateFrameworkUpdater::runCycle(UpdateCycleKind kind)
{
    QPointer<UpdateFrameworkUpdater> self(this);
    setInCycle(true);
    std::optional<QString> failure;
    const auto finishCycle = [&] {
        if (!self)
            return;
        if (failure && !failure->isEmpty()) {
            m_driver->showUpdaterError(*failure);
            m_driver->dismissUpdateInstallation();
        }
        m_delegate->didFinishUpdateCycle(kind, failure);
        setInCycle(false);
        Q_EMIT cycleFinished();
    };
    const bool asked = kind == UpdateCycleKind::userInitiated;
    if (asked)
        m_driver->showUserInitiatedUpdateCheck();

    auto feed = co_await fetchFeed();
    if (!self)
        co_return;
    if (!feed) {
        failure = asked ? feed.error() : QString(); // a background check fails quietly
        if (!asked)
            logFailure(lcUpdate(), QStringLiteral("check for updates"), feed.error());
        finishCycle();
        co_return;
    }
    m_services.defaults->setNumber(lastCheckKey, m_services.clock->now().secondsSinceReference());
    Q_EMIT lastUpdateCheckDateChanged();
    auto items = UpdateFeed::parse(*feed);
    if (!items) {
        failure = asked ? tr("The update feed could not be read.") : QString();
        finishCycle();
        co_return;
    }
    const QString skipped = asked ? QString() : m_services.defaults->text(skippedVersionKey).valueOr({});
    const auto item = UpdateFeed::newest(*items, m_services.currentVersion, skipped);
    if (!item || !item->archiveUrl) {
        if (asked)
            m_driver->showUpdateNotFound();
        finishCycle();
        co_return;
    }

    // (No co_await inside a conditional expression: GCC 12 miscompiles its temporaries.)
    auto choice = UpdateUserDriver::Choice::install;
    if (asked || !automaticallyDownloadsUpdates())
        choice = co_await ask(*item);
    if (!self)
        co_return;
    if (choice != UpdateUserDriver::Choice::install) {
        if (choice == UpdateUserDriver::Choice::skip)
            m_services.defaults->setText(skippedVersionKey, item->version);
        m_driver->dismissUpdateInstallation();
        finishCycle();
        co_return;
    }

    UpdateInstaller installer(m_services.endpoints.installRoot);
    // In our own private folder, never the shared (and often memory-backed) temporary folder.
    Result<QString> archive = Failure{tr("The update could not be saved.")};
    const auto downloads = installer.makeIncomingFolder();
    const auto removeDownloads = qScopeGuard([&downloads] {
        if (downloads)
            QDir(*downloads).removeRecursively();
    });
    if (downloads)
        archive = co_await download(*item, *downloads);
    if (!self)
        co_return;
    if (!archive) {
        if (archive.error().isEmpty())
            m_delegate->userDidCancelDownload();
        failure = archive.error();
        m_driver->dismissUpdateInstallation();
        finishCycle();
        co_return;
    }
    // Nothing of the archive is opened before its signature holds; the signature binds the version,
    // which must still be above the running one (the feed's choice is not trusted alone).
    if (item->edSignature.isEmpty() || QFileInfo(*archive).size() != qint64(item->contentLength)
        || UpdateVersion::compare(item->version, m_services.currentVersion) <= 0
        || !UpdateSignature::verifyArchive(*archive, item->version, item->edSignature, m_services.endpoints.publicKey)) {
        failure = tr("The update is improperly signed and was not installed.");
        finishCycle();
        co_return;
    }
    m_driver->showDownloadDidStartExtractingUpdate();
    auto incoming = installer.makeIncomingFolder();
    if (!incoming) {
        failure = tr("The update could not be installed: %1").arg(incoming.error());
        finishCycle();
        co_return;
    }
    const auto removeIncoming = qScopeGuard([path = *incoming] { QDir(path).removeRecursively(); });
    if (auto extracted = UpdateArchiveExtractor::extract(*archive, *incoming); !extracted) {
        failure = extracted.error();
        finishCycle();
        co_return;
    }
    auto installed = installer.install(*incoming, item->version);
    if (!installed) {
        failure = tr("The update could not be installed: %1").arg(installed.error());
        finishCycle();
        co_return;
    }
    const QString executable = installer.currentExecutable();
    std::function<void()> relaunch;
    if (!executable.isEmpty() && m_services.relaunch)
        relaunch = [run = m_services.relaunch, executable] { run(executable); };
    m_driver->showInstalled(item->version, relaunch);
    finishCycle();
}

#include "moc_UpdateFrameworkUpdater.cpp"
