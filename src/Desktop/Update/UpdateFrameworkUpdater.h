#pragma once

#include "Desktop/Update/UpdateEndpoints.h"
#include "Desktop/Update/UpdateFeed.h"
#include "Desktop/Update/UpdaterDelegate.h"
#include "Desktop/Update/UpdateUserDriver.h"
#include "Platform/Clock.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class CancellationToken;
class QNetworkAccessManager;
class TypedDefaults;

/**
 * The update framework's updater: reads the https feed, offers the newest version above the
 * running one through the user driver, downloads its archive (through whatever request the
 * delegate makes of it), refuses it unless its Ed25519 signature verifies against the built-in
 * key, unpacks it into a fresh folder and installs it. Nothing from the archive runs before the
 * check; nothing is run through a shell.
 */
class UpdateFrameworkUpdater : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        UpdateEndpoints endpoints;
        QString currentVersion;
        std::shared_ptr<TypedDefaults> defaults;
        std::shared_ptr<Clock> clock;
        /** Starts the installed executable in place of this process. */
        std::function<void(const QString &executable)> relaunch;
    };

    static constexpr qint64 largestFeed = 2 * 1024 * 1024;
    static constexpr double automaticCheckInterval = 24 * 3600;

    UpdateFrameworkUpdater(Services services, UpdateUserDriver *driver, UpdaterDelegate *delegate, QObject *parent = nullptr);
    ~UpdateFrameworkUpdater() override;

    [[nodiscard]] bool canCheckForUpdates() const { return m_started && !m_inCycle; }
    [[nodiscard]] bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);
    [[nodiscard]] bool automaticallyDownloadsUpdates() const;
    void setAutomaticallyDownloadsUpdates(bool enabled);
    [[nodiscard]] std::optional<Date> lastUpdateCheckDate() const;

    /** Fails when no signing key is built in or the feed is not https. */
    [[nodiscard]] Result<void> start();
    /** A check the student asked for; does nothing while one runs or before `start()`. */
    void checkForUpdates();

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();
    void lastUpdateCheckDateChanged();
    void cycleFinished();

private:
    QCoro::Task<> runCycle(UpdateCycleKind kind);
    QCoro::Task<Result<QByteArray>> fetchFeed();
    /** The archive in `folder`; an empty error text means the student cancelled. */
    QCoro::Task<Result<QString>> download(const UpdateFeedItem &item, QString folder);
    QCoro::Task<UpdateUserDriver::Choice> ask(const UpdateFeedItem &item);
    void setInCycle(bool inCycle);
    void automaticTick();

    Services m_services;
    UpdateUserDriver *m_driver;
    UpdaterDelegate *m_delegate;
    std::unique_ptr<QNetworkAccessManager> m_network;
    bool m_started = false;
    bool m_inCycle = false;
    Clock::TimerId m_automaticTimer = 0;
};
