#pragma once

#include <QtCore/QObject>

#include <memory>

class TypedDefaults;

/**
 * The download settings that update archives and model files share: parallel ranged downloads,
 * the connection count, the proxy mode and the custom proxy address; written at once.
 */
class DownloadSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool parallelDownloads READ parallelDownloads WRITE setParallelDownloads NOTIFY changed)
    Q_PROPERTY(int connections READ connections WRITE setConnections NOTIFY changed)
    Q_PROPERTY(QString proxyMode READ proxyMode WRITE setProxyMode NOTIFY changed)
    Q_PROPERTY(QString customProxyURL READ customProxyURL NOTIFY changed)

public:
    explicit DownloadSettings(std::shared_ptr<TypedDefaults> defaults, QObject *parent = nullptr);

    [[nodiscard]] bool parallelDownloads() const;
    void setParallelDownloads(bool parallel);
    /** 1 to 64. */
    [[nodiscard]] int connections() const;
    void setConnections(int connections);
    /** "automatic", "direct" or "custom" as stored ("automatic" when absent). */
    [[nodiscard]] QString proxyMode() const;
    void setProxyMode(const QString &mode);
    [[nodiscard]] QString customProxyURL() const;
    /** Stores the text as typed; false, storing nothing, when it names a user or a password. */
    bool setCustomProxyURL(const QString &text);

    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_defaults; }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<TypedDefaults> m_defaults;
};
