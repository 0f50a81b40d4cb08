#pragma once

#include "Desktop/Update/UpdateFeed.h"

#include <QtCore/QObject>

#include <functional>

/**
 * The update framework's standard user interface state: the check, the update found with its
 * choices, download progress, errors and the finished install. The windows bind to it; a
 * subclass replaces the parts it shows itself.
 */
class UpdateUserDriver : public QObject
{
    Q_OBJECT
    /** "", "checking", "found", "notFound", "downloading", "extracting", "installed" or "error". */
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool canRelaunch READ canRelaunch NOTIFY changed)
    Q_PROPERTY(qint64 expectedLength READ expectedLength NOTIFY progressChanged)
    Q_PROPERTY(qint64 receivedLength READ receivedLength NOTIFY progressChanged)

public:
    enum class Choice { install, skip, later };

    using QObject::QObject;

    [[nodiscard]] QString stage() const { return m_stage; }
    [[nodiscard]] QString version() const { return m_version; }
    [[nodiscard]] QString releaseNotes() const { return m_releaseNotes; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool canRelaunch() const { return m_canRelaunch; }
    [[nodiscard]] qint64 expectedLength() const { return m_expected; }
    [[nodiscard]] qint64 receivedLength() const { return m_received; }

    virtual void showUserInitiatedUpdateCheck();
    virtual void showUpdateFound(const UpdateFeedItem &item, std::function<void(Choice)> reply);
    virtual void showUpdateNotFound();
    virtual void showUpdaterError(const QString &message);
    virtual void showDownloadInitiated(std::function<void()> cancellation);
    virtual void showDownloadDidReceiveExpectedContentLength(quint64 length);
    virtual void showDownloadDidReceiveData(quint64 length);
    virtual void showDownloadDidStartExtractingUpdate();
    /** The new version is installed; `relaunch` starts it (empty when it cannot be started from here). */
    virtual void showInstalled(const QString &version, std::function<void()> relaunch);
    virtual void dismissUpdateInstallation();
    virtual void showUpdateInFocus();

    /** The window's answers: "install", "skip", "later", "relaunch", "cancel" or "close". */
    Q_INVOKABLE void answer(const QString &choice);

Q_SIGNALS:
    void changed();
    void progressChanged();
    /** The standard window should come to the front. */
    void focusRequested();

protected:
    void setStage(const QString &stage, const QString &message = {});

private:
    QString m_stage;
    QString m_version;
    QString m_releaseNotes;
    QString m_message;
    bool m_canRelaunch = false;
    qint64 m_expected = 0;
    qint64 m_received = 0;
    std::function<void(Choice)> m_reply;
    std::function<void()> m_cancellation;
    std::function<void()> m_relaunch;
};
