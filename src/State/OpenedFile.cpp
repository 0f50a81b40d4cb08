#include "State/OpenedFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace OpenedFile {

std::optional<QString> acceptedPath(const QString &pathOrUrl, qint64 sizeLimit)
{
    if (pathOrUrl.isEmpty())
        return std::nullopt;
    QString path = pathOrUrl;
    const QUrl url(pathOrUrl);
    if (!url.scheme().isEmpty() && !QDir::isAbsolutePath(pathOrUrl)) {
        if (!url.isLocalFile() || !url.host().isEmpty())
            return std::nullopt;
        path = url.toLocalFile();
    }
    // The target of a link is what gets read, so it is the target that must be a regular file.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    const QFileInfo target(canonical);
    if (!target.isFile() || target.size() > sizeLimit)
        return std::nullopt;
    return canonical;
}

} // namespace OpenedFile
