#pragma once

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

/**
 * A self-signed certificate and its key, made by openssl in a temporary folder for one test run,
 * so no private key is kept in the tree. `host` is the subject's name ("127.0.0.1", "localhost")
 * and `alternativeName` its subjectAltName ("IP:127.0.0.1", "DNS:localhost").
 */
struct ThrowawayCertificate
{
    QSslCertificate certificate;
    QSslKey key;

    static ThrowawayCertificate make(const QString &host, const QString &alternativeName)
    {
        ThrowawayCertificate made;
        QTemporaryDir folder;
        const QString cert = folder.filePath(QStringLiteral("cert.pem"));
        const QString key = folder.filePath(QStringLiteral("key.pem"));
        const int exit = QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + host,
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + alternativeName, QStringLiteral("-keyout"), key,
             QStringLiteral("-out"), cert});
        if (exit != 0)
            qFatal("openssl could not make the test certificate");
        QFile certFile(cert);
        QFile keyFile(key);
        certFile.open(QIODevice::ReadOnly);
        keyFile.open(QIODevice::ReadOnly);
        made.certificate = QSslCertificate(&certFile);
        made.key = QSslKey(&keyFile, QSsl::Ec);
        return made;
    }
};
