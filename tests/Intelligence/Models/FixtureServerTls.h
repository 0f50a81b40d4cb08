#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>

/** The loopback release host's TLS: the fixtures' server certificate (signed by the test authority) and its key. */
inline QSslConfiguration fixtureServerTls(const QString &fixtures)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QFile cert(fixtures + QStringLiteral("/server.pem"));
    QFile key(fixtures + QStringLiteral("/server.key"));
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    tls.setLocalCertificate(QSslCertificate(&cert));
    tls.setPrivateKey(QSslKey(&key, QSsl::Ec));
    return tls;
}
