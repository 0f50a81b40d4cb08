#include "ManageBac/ManageBacSite.h"

bool ManageBacSite::isManageBacHost(const QString &host) const
{
    const QString lower = host.toLower();
    return lower == serviceDomain || lower.endsWith(u'.' + serviceDomain) || lower.endsWith(u'.' + chinaDomain);
}

bool ManageBacSite::isSignInPage(const QUrl &url) const
{
    const QString host = url.host().toLower();
    if (!host.isEmpty() && host == signInURL.host().toLower())
        return true;
    if (url.path().startsWith(QStringLiteral("/student/")))
        return false;
    return host.contains(QStringLiteral("signin"));
}

std::optional<QUrl> ManageBacSite::schoolHomeURL(const QString &host) const
{
    return studentURL(host, QStringLiteral("/student/home"));
}

std::optional<QUrl> ManageBacSite::studentURL(const QString &host, const QString &pathAndQuery) const
{
    const QString lower = host.toLower();
    if (!isManageBacHost(lower))
        return std::nullopt;
    for (const QChar c : lower)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'))
            return std::nullopt;
    for (const QStringView piece : QStringView(lower).split(u'.'))
        if (piece.isEmpty())
            return std::nullopt;
    if (!pathAndQuery.startsWith(u'/'))
        return std::nullopt;
    QUrl url(scheme + QStringLiteral("://") + lower + (port >= 0 ? u':' + QString::number(port) : QString()) + pathAndQuery,
             QUrl::StrictMode);
    if (!url.isValid() || url.host() != lower)
        return std::nullopt;
    return url;
}

bool ManageBacSite::hasSiteSchemeAndPort(const QUrl &url) const
{
    return url.scheme().toLower() == scheme && url.port() == port;
}
