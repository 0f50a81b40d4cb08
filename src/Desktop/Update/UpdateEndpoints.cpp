#include "Desktop/Update/UpdateEndpoints.h"

#include <QtCore/QDir>

UpdateEndpoints UpdateEndpoints::builtIn(const QString &applicationFolder)
{
    UpdateEndpoints endpoints;
    endpoints.feedUrl = QUrl(QStringLiteral(TINDREL_UPDATE_FEED_URL));
    endpoints.releaseHost = QStringLiteral(TINDREL_RELEASE_HOST);
    endpoints.publicKey = QByteArray::fromBase64(QByteArrayLiteral(TINDREL_UPDATE_PUBLIC_KEY));
    const QString root = QStringLiteral(TINDREL_UPDATE_INSTALL_ROOT);
    endpoints.installRoot = root.isEmpty() ? QDir(applicationFolder).filePath(QStringLiteral("Application")) : root;
    return endpoints;
}
