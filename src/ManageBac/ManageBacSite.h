#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

/**
 * Where the school service lives: its domain and China domain and the official sign-in page.
 * Production uses `standard()`; tests point
 * the same rules at a loopback site, the one case where the scheme is plain http and a port is set.
 */
struct ManageBacSite
{
    QString scheme = QStringLiteral("https");
    QString serviceDomain = QStringLiteral("managebac.com");
    QString chinaDomain = QStringLiteral("managebac.cn");
    QUrl signInURL = QUrl(QStringLiteral("https://www.managebac.com/login"));
    /** -1 everywhere but on a loopback test site. */
    int port = -1;

    [[nodiscard]] static ManageBacSite standard() { return {}; }

    /** The domain itself, or a sub-domain of the domain or of the China domain; any letter case. */
    [[nodiscard]] bool isManageBacHost(const QString &host) const;
    /** The official sign-in host in any case; else a host holding "signin" outside "/student/". */
    [[nodiscard]] bool isSignInPage(const QUrl &url) const;
    /** The school's "/student/home" for an accepted school host (lower-cased, plain letters, digits, "-" and "."). */
    [[nodiscard]] std::optional<QUrl> schoolHomeURL(const QString &host) const;
    /** The page `pathAndQuery` on an accepted school host. */
    [[nodiscard]] std::optional<QUrl> studentURL(const QString &host, const QString &pathAndQuery) const;
    /** Whether the URL's scheme and port are this site's (https and no port in production). */
    [[nodiscard]] bool hasSiteSchemeAndPort(const QUrl &url) const;
};
