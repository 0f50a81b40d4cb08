#include "Intelligence/Models/DownloadProxyResolver.h"

#include "Platform/TypedDefaults.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxyFactory>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace DownloadProxyResolver {

const QList<ProbePort> &probePorts()
{
    static const QList<ProbePort> ports{
        {7890, QStringLiteral("Clash / Stash")},  {7897, QStringLiteral("Clash Verge")},
        {6152, QStringLiteral("Surge")},          {7893, QStringLiteral("Stash")},
        {1087, QStringLiteral("Shadowsocks / V2Ray")}, {10808, QStringLiteral("V2Ray / Sing-box")},
        {8118, QStringLiteral("Local HTTP Proxy")},
    };
    return ports;
}

namespace {

QUrl proxyUrl(const QString &text)
{
    return QUrl(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
}

} // namespace

bool carriesCredentials(const QString &text)
{
    const QUrl url = proxyUrl(text.trimmed());
    return !url.userName().isEmpty() || !url.password().isEmpty();
}

std::optional<ParsedProxy> proxyFromText(const QString &text, bool allowCredentials)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url = proxyUrl(text);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // Typed credentials would sit in plain settings; only the environment's own are passed on.
    if (!allowCredentials && (!url.userName().isEmpty() || !url.password().isEmpty()))
        return std::nullopt;
    const QString scheme = url.scheme().isEmpty() ? QStringLiteral("http") : url.scheme().toLower();
    const bool socks = scheme.startsWith(QLatin1String("socks"));
    const int port = url.port(socks ? 1080 : 7890);
    if (port < 1 || port > 65535)
        return std::nullopt;
    const QString host = url.host();
    if (socks)
        return ParsedProxy{QNetworkProxy(QNetworkProxy::Socks5Proxy, host, quint16(port), url.userName(), url.password()),
                           QStringLiteral("socks5://%1:%2").arg(host).arg(port)};
    return ParsedProxy{QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port), url.userName(), url.password()),
                       QStringLiteral("http://%1:%2").arg(host).arg(port)};
}

bool isLoopbackHost(const QString &host)
{
    QString name = host.toLower();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

namespace {

class RouteFactory final : public QNetworkProxyFactory
{
public:
    explicit RouteFactory(std::optional<QNetworkProxy> proxy) : m_proxy(std::move(proxy)) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName().isEmpty() ? query.url().host() : query.peerHostName();
        if (isLoopbackHost(host))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        if (m_proxy)
            return {*m_proxy};
        return systemProxyForQuery(query);
    }

private:
    std::optional<QNetworkProxy> m_proxy;
};

// A non-blocking connection to 127.0.0.1:`port`, or -1 when none was made by the deadline.
int connectLoopback(quint16 port, const QDeadlineTimer &deadline)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool open = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        open = true;
    } else if (errno == EINPROGRESS) {
        pollfd entry{fd, POLLOUT, 0};
        if (::poll(&entry, 1, int(deadline.remainingTime())) == 1 && (entry.revents & POLLOUT)) {
            int error = 0;
            socklen_t length = sizeof error;
            open = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    if (!open) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void route(QNetworkAccessManager &manager, const std::optional<QNetworkProxy> &proxy)
{
    manager.setProxyFactory(new RouteFactory(proxy)); // the manager owns it
}

bool isLoopbackPortOpen(quint16 port, int timeoutMs)
{
    const int fd = connectLoopback(port, QDeadlineTimer(timeoutMs));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool answersHttp(quint16 port, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = connectLoopback(port, deadline);
    if (fd < 0)
        return false;
    // A request in origin form, which a proxy answers itself (mostly with an error status)
    // without connecting anywhere.
    static const QByteArray request = "HEAD / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    bool answered = false;
    if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size()) {
        QByteArray head;
        while (head.size() < 5 && !deadline.hasExpired()) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, int(deadline.remainingTime())) != 1)
                break;
            char buffer[16];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            head.append(buffer, got);
        }
        answered = head.startsWith("HTTP/");
    }
    ::close(fd);
    return answered;
}

namespace {

// Listening sockets that accept a connection to 127.0.0.1: bound to a loopback or to any address.
bool acceptsLoopback(QByteArrayView address)
{
    if (address.size() == 8) // IPv4, host byte order of a little-endian kernel: 127.x.x.x ends in "7F"
        return address == "00000000" || address.endsWith("7F");
    return address == "00000000000000000000000000000000"
        || (address.startsWith("0000000000000000FFFF0000") && address.endsWith("7F"));
}

} // namespace

std::optional<uint> listeningSocketOwner(quint16 port, const QStringList &tables)
{
    const QByteArray portText = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QString &table : tables) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // column titles
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            // sl local rem st queues timer retransmits uid …
            if (fields.size() < 8 || fields[3] != "0A")
                continue;
            const qsizetype colon = fields[1].indexOf(':');
            if (colon < 0 || fields[1].mid(colon + 1) != portText || !acceptsLoopback(QByteArrayView(fields[1]).first(colon)))
                continue;
            bool ok = false;
            const uint uid = fields[7].toUInt(&ok);
            if (ok)
                return uid;
        }
    }
    return std::nullopt;
}

bool isUsableLocalProxy(quint16 port)
{
    return isLoopbackPortOpen(port, 45) && listeningSocketOwner(port) == ::getuid() && answersHttp(port, 120);
}

ResolvedDownloadProxy automatic(const Surroundings &surroundings)
{
    // On Linux the system's proxy settings are the environment variables, read here directly.
    for (const char *name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        const QString value = surroundings.environment.value(QString::fromLatin1(name));
        if (value.isEmpty())
            continue;
        if (auto parsed = proxyFromText(value, true))
            return {parsed->proxy, parsed->label + QStringLiteral(" (env)")};
    }
    // A port counts only when the probe finds a usable proxy of this user there: the route shown
    // is then the one a download takes.
    const PortProbe &probe = surroundings.probe ? surroundings.probe : PortProbe(isUsableLocalProxy);
    for (const ProbePort &candidate : surroundings.ports) {
        if (!probe(candidate.port))
            continue;
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), candidate.port),
                QStringLiteral("127.0.0.1:%1 (%2)").arg(candidate.port).arg(candidate.name)};
    }
    return {std::nullopt, QStringLiteral("direct")};
}

ResolvedDownloadProxy resolve(const TypedDefaults &defaults, const Surroundings &surroundings)
{
    const QString mode = defaults.text(QStringLiteral("tindrel.modelDownloads.proxyMode")).valueOr(QStringLiteral("automatic"));
    if (mode == QLatin1String("direct"))
        return {QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")};
    if (mode == QLatin1String("custom")) {
        const QString text = defaults.text(QStringLiteral("tindrel.modelDownloads.customProxyURL")).valueOr({}).trimmed();
        if (auto parsed = proxyFromText(text))
            return {parsed->proxy, parsed->label};
        return {std::nullopt, QStringLiteral("system")};
    }
    return automatic(surroundings);
}

ResolvedDownloadProxy resolve(const TypedDefaults &defaults, const QProcessEnvironment &environment,
                              const QList<ProbePort> &ports)
{
    return resolve(defaults, Surroundings{environment, ports, {}});
}

Surroundings machine()
{
    return {QProcessEnvironment::systemEnvironment(), probePorts(), isUsableLocalProxy};
}

} // namespace DownloadProxyResolver
