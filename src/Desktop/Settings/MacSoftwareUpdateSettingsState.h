#pragma once

#include "Desktop/Update/MacSoftwareUpdater.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

/**
 * The Software Update tab: the version and the last check, the updater's switches, and the
 * download settings with the route they lead to, detected off the main thread.
 */
class MacSoftwareUpdateSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacSoftwareUpdater *updater READ updater WRITE setUpdater NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(bool hasLastChecked READ hasLastChecked NOTIFY changed)
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY changed)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY changed)
    Q_PROPERTY(bool hasUpdateChannel READ hasUpdateChannel NOTIFY changed)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks NOTIFY changed)
    Q_PROPERTY(bool automaticallyDownloads READ automaticallyDownloads NOTIFY changed)
    Q_PROPERTY(bool canChangeAutomaticChecks READ canChangeAutomaticChecks NOTIFY changed)
    Q_PROPERTY(bool canChangeAutomaticDownloads READ canChangeAutomaticDownloads NOTIFY changed)
    Q_PROPERTY(bool parallelDownloads READ parallelDownloads NOTIFY changed)
    Q_PROPERTY(int connections READ connections NOTIFY changed)
    Q_PROPERTY(int proxyModeIndex READ proxyModeIndex NOTIFY changed)
    Q_PROPERTY(QStringList proxyModeLabels READ proxyModeLabels CONSTANT)
    Q_PROPERTY(bool showsCustomProxy READ showsCustomProxy NOTIFY changed)
    Q_PROPERTY(QString customProxyURL READ customProxyURL NOTIFY changed)
    Q_PROPERTY(QString customProxyError READ customProxyError NOTIFY changed)
    Q_PROPERTY(QString detectedRouteText READ detectedRouteText NOTIFY changed)
    Q_PROPERTY(bool showsParallelWarning READ showsParallelWarning NOTIFY changed)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    static const QStringList proxyModes; // stored raw values, in the picker's order

    explicit MacSoftwareUpdateSettingsState(QObject *parent = nullptr);

    [[nodiscard]] MacSoftwareUpdater *updater() const { return m_updater; }
    void setUpdater(MacSoftwareUpdater *updater);

    /** The build's version, written "<version> (<version>)" as the bundle's short version and build. */
    /** "version (build)"; a part the build does not give reads "-". */
    [[nodiscard]] static QString versionText();
    /** The build's number; empty when the build was configured without one. */
    [[nodiscard]] static QString buildNumber();
    [[nodiscard]] bool hasLastChecked() const;
    [[nodiscard]] QString lastCheckedText() const;
    /** Only where the build has an update channel and the updater is ready. */
    [[nodiscard]] bool canCheckForUpdates() const;
    [[nodiscard]] bool hasUpdateChannel() const;
    [[nodiscard]] bool automaticallyChecks() const;
    [[nodiscard]] bool automaticallyDownloads() const;
    /** Only where the build has an update channel: without one nothing is ever checked. */
    [[nodiscard]] bool canChangeAutomaticChecks() const { return hasUpdateChannel(); }
    /** Where automatic checks can be and are on. */
    [[nodiscard]] bool canChangeAutomaticDownloads() const { return hasUpdateChannel() && automaticallyChecks(); }
    [[nodiscard]] bool parallelDownloads() const;
    [[nodiscard]] int connections() const;
    [[nodiscard]] int proxyModeIndex() const;
    [[nodiscard]] static QStringList proxyModeLabels();
    [[nodiscard]] bool showsCustomProxy() const;
    [[nodiscard]] QString customProxyURL() const;
    [[nodiscard]] QString customProxyError() const { return m_customProxyError; }
    [[nodiscard]] QString detectedRouteText() const;
    /** Whether a detection has ended since the tab was made. */
    [[nodiscard]] bool isRouteKnown() const { return !m_detectedProxy.isEmpty(); }
    [[nodiscard]] bool showsParallelWarning() const { return !parallelDownloads(); }
    [[nodiscard]] static QVariantMap texts();

    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void setAutomaticChecks(bool enabled);
    Q_INVOKABLE void setAutomaticDownloads(bool enabled);
    Q_INVOKABLE void setParallelDownloads(bool enabled);
    Q_INVOKABLE void setConnections(int connections);
    Q_INVOKABLE void setProxyModeIndex(int index);
    /** Stores the address as typed, unless it names a user or a password (then `customProxyError` says so). */
    Q_INVOKABLE bool setCustomProxyURL(const QString &text);
    /** Detects the route for the current settings; the previous text stays until the new one arrives. */
    Q_INVOKABLE void detectRoute();

Q_SIGNALS:
    void changed();
    /** A route detection finished (tests). */
    void routeDetected();

private:
    QPointer<MacSoftwareUpdater> m_updater;
    QString m_detectedProxy;
    QString m_customProxyError;
    QString m_routeKey;
    int m_generation = 0;
};
