#include "Desktop/Update/UpdateUserDriver.h"

#include "Intelligence/Models/DownloadMeter.h"

void UpdateUserDriver::setStage(const QString &stage, const QString &message)
{
    m_stage = stage;
    m_message = message;
    Q_EMIT changed();
}

void UpdateUserDriver::showUserInitiatedUpdateCheck()
{
    setStage(QStringLiteral("checking"));
}

void UpdateUserDriver::showUpdateFound(const UpdateFeedItem &item, std::function<void(Choice)> reply)
{
    m_version = item.version;
    m_releaseNotes = item.releaseNotes;
    m_reply = std::move(reply);
    setStage(QStringLiteral("found"));
    Q_EMIT focusRequested();
}

void UpdateUserDriver::showUpdateNotFound()
{
    setStage(QStringLiteral("notFound"));
}

void UpdateUserDriver::showUpdaterError(const QString &message)
{
    m_cancellation = {};
    setStage(QStringLiteral("error"), message);
    Q_EMIT focusRequested();
}

void UpdateUserDriver::showDownloadInitiated(std::function<void()> cancellation)
{
    m_cancellation = std::move(cancellation);
    m_expected = 0;
    m_received = 0;
    Q_EMIT progressChanged();
    setStage(QStringLiteral("downloading"));
}

void UpdateUserDriver::showDownloadDidReceiveExpectedContentLength(quint64 length)
{
    m_expected = DownloadMeter::capped(length);
    Q_EMIT progressChanged();
}

void UpdateUserDriver::showDownloadDidReceiveData(quint64 length)
{
    m_received += DownloadMeter::capped(length);
    Q_EMIT progressChanged();
}

void UpdateUserDriver::showDownloadDidStartExtractingUpdate()
{
    m_cancellation = {};
    setStage(QStringLiteral("extracting"));
}

void UpdateUserDriver::showInstalled(const QString &version, std::function<void()> relaunch)
{
    m_version = version;
    m_relaunch = std::move(relaunch);
    m_canRelaunch = bool(m_relaunch);
    setStage(QStringLiteral("installed"));
    Q_EMIT focusRequested();
}

void UpdateUserDriver::dismissUpdateInstallation()
{
    m_reply = {};
    m_cancellation = {};
    if (m_stage != QLatin1String("error") && m_stage != QLatin1String("installed") && m_stage != QLatin1String("notFound"))
        setStage({});
}

void UpdateUserDriver::showUpdateInFocus()
{
    if (!m_stage.isEmpty())
        Q_EMIT focusRequested();
}

void UpdateUserDriver::answer(const QString &choice)
{
    if (m_stage == QLatin1String("found") && m_reply) {
        const auto reply = std::exchange(m_reply, {});
        setStage({});
        reply(choice == QLatin1String("install") ? Choice::install
              : choice == QLatin1String("skip")  ? Choice::skip
                                                 : Choice::later);
        return;
    }
    if (choice == QLatin1String("cancel") && m_cancellation) {
        const auto cancel = std::exchange(m_cancellation, {});
        setStage({});
        cancel();
        return;
    }
    if (choice == QLatin1String("relaunch") && m_relaunch) {
        const auto relaunch = std::exchange(m_relaunch, {});
        setStage({});
        relaunch();
        return;
    }
    if (m_stage != QLatin1String("downloading") && m_stage != QLatin1String("extracting"))
        setStage({});
}

#include "moc_UpdateUserDriver.cpp"
