#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

/**
 * Where updates come from and how they are trusted. The application's values are fixed when it
 * is built (`builtIn()`); tests make their own with a loopback origin and a test key.
 */
struct UpdateEndpoints
{
    /** The appcast; https only. */
    QUrl feedUrl;
    /** The release host that archives must come from, and its port (-1: none may be written). */
    QString releaseHost;
    int releasePort = -1;
    QString releasePathPrefix = QStringLiteral("/ovenbrisk/tindrel/releases/download/");
    /** The Ed25519 public key, 32 raw bytes, that every archive's signature must verify against. */
    QByteArray publicKey;
    /** Certificate authorities trusted in addition to the system's (tests); checks are never relaxed. */
    QList<QSslCertificate> extraCertificateAuthorities;
    /** The folder the installed application versions live in. */
    QString installRoot;

    /** The build's values; without a built-in install root, "Application" in `applicationFolder`. */
    [[nodiscard]] static UpdateEndpoints builtIn(const QString &applicationFolder);
};
