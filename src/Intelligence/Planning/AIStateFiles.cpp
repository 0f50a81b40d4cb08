#include "Intelligence/Planning/AIStateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

QString AIStateFiles::resolved(const QString &path)
{
    // A path that does not exist yet resolves through its nearest existing ancestor.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList rest;
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return existing;
        rest.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty()) // a dangling link: it cannot be followed, so it is not what was written
        canonical = existing + QStringLiteral("/\x01");
    for (const QString &part : rest)
        canonical += QLatin1Char('/') + part;
    return QDir::cleanPath(canonical);
}

Result<QString, AIFailure> AIStateFiles::file(const QString &root, const QString &name, bool create)
{
    const QString folder = QDir::cleanPath(QDir(root).absolutePath());
    if (resolved(folder) != folder)
        return Failure{AIFailure::unsafeStorage()};
    if (create && !QDir().mkpath(folder))
        return Failure{AIFailure::storage(QStringLiteral("The folder “%1” could not be created.").arg(folder))};
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo(path).isSymLink() || resolved(path) != path)
        return Failure{AIFailure::unsafeStorage()};
    return path;
}

Result<std::optional<QByteArray>, AIFailure> AIStateFiles::read(const QString &path, qint64 limit, AIOutputError tooLarge)
{
    QFile file(path);
    if (!file.exists())
        return std::optional<QByteArray>();
    if (!file.open(QIODevice::ReadOnly))
        return Failure{AIFailure::storage(file.errorString())};
    // One byte past the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return Failure{AIFailure::storage(file.errorString())};
    if (bytes.size() > limit)
        return Failure{AIFailure::of(tooLarge)};
    return std::optional<QByteArray>(bytes);
}

Result<void, AIFailure> AIStateFiles::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{AIFailure::storage(file.errorString())};
    return {};
}
