#pragma once

#include <QtCore/QList>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtNetwork/QNetworkProxy>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class TypedDefaults;

/** One proxy decision: the proxy for a network manager and a readable summary of it. */
struct ResolvedDownloadProxy
{
    /** Absent: keep the manager's default (the system settings apply). `NoProxy`: connect directly. */
    std::optional<QNetworkProxy> proxy;
    QString summary;
};

/**
 * How the application's own downloads reach the internet: no proxy, the custom proxy URL, or
 * automatically the environment's proxy or a proxy program on a well-known local port.
 */
namespace DownloadProxyResolver {

struct ProbePort
{
    quint16 port;
    QString name;
};

/** The local proxy programs probed in automatic mode, in order. */
[[nodiscard]] const QList<ProbePort> &probePorts();

/**
 * Whether a proxy program that a download could use listens on 127.0.0.1 at `port`; may block
 * for a while, so it is asked off the main thread wherever the event loop must keep running.
 */
using PortProbe = std::function<bool(quint16 port)>;

/**
 * What the automatic decision reads of the machine: the proxy variables of an environment, the
 * local ports it probes and how it probes them (empty: `isUsableLocalProxy`). Services take it
 * from whoever builds them; empty, nothing is read.
 */
struct Surroundings
{
    QProcessEnvironment environment;
    QList<ProbePort> ports;
    PortProbe probe;
};
/** This process's environment and the well-known ports: for the composition root alone. */
[[nodiscard]] Surroundings machine();

/**
 * The decision from "tindrel.modelDownloads.proxyMode" and ".customProxyURL" and, in automatic
 * mode, the surroundings; may block briefly.
 */
[[nodiscard]] ResolvedDownloadProxy resolve(const TypedDefaults &defaults, const Surroundings &surroundings);
[[nodiscard]] ResolvedDownloadProxy resolve(const TypedDefaults &defaults, const QProcessEnvironment &environment,
                                            const QList<ProbePort> &ports);
/**
 * The automatic mode's decision alone: it reads nothing but `surroundings`, so it may run on any
 * thread; may block briefly while it probes.
 */
[[nodiscard]] ResolvedDownloadProxy automatic(const Surroundings &surroundings);

/** Whether `host` is this computer: 127.0.0.0/8, ::1 or "localhost" (and names under it). */
[[nodiscard]] bool isLoopbackHost(const QString &host);

/**
 * The one routing rule of every network manager of the application: loopback hosts are always
 * reached directly, whatever proxy was chosen or set in the environment (the standard no-proxy
 * rule; a local proxy must never see the application's own loopback traffic); every other host
 * through `proxy` (NoProxy: directly) or, when absent, the system's proxy settings.
 */
void route(QNetworkAccessManager &manager, const std::optional<QNetworkProxy> &proxy);

struct ParsedProxy
{
    QNetworkProxy proxy;
    QString label;
};
/**
 * A proxy URL text ("127.0.0.1:7890", "socks5://host"), or nothing when unusable. Credentials
 * are refused unless allowed (the environment's own proxies); the label never shows them.
 */
[[nodiscard]] std::optional<ParsedProxy> proxyFromText(const QString &text, bool allowCredentials = false);
/** Whether a proxy URL text names a user or a password. */
[[nodiscard]] bool carriesCredentials(const QString &text);

/** Whether something accepts TCP connections on 127.0.0.1 at `port` within `timeoutMs`. */
[[nodiscard]] bool isLoopbackPortOpen(quint16 port, int timeoutMs);
/**
 * Whether the listener on 127.0.0.1 at `port` answers an HTTP request with an HTTP status line
 * within `timeoutMs`: a program that only accepts connections is no proxy a download could use.
 */
[[nodiscard]] bool answersHttp(quint16 port, int timeoutMs);
/**
 * The probe of the automatic decision: a port counts only when its listener is this user's own
 * program (another account's listener would see every download) and answers as an HTTP proxy.
 */
[[nodiscard]] bool isUsableLocalProxy(quint16 port);

/**
 * The user id owning the socket listening on `port` on the loopback or any address, read from
 * the kernel's socket tables (/proc/net/tcp and tcp6); nothing when no such socket is listed.
 */
[[nodiscard]] std::optional<uint> listeningSocketOwner(quint16 port,
                                                       const QStringList &tables = {QStringLiteral("/proc/net/tcp"),
                                                                                    QStringLiteral("/proc/net/tcp6")});

} // namespace DownloadProxyResolver
