#include "Intelligence/Planning/AIStateFiles.h"

#include "Platform/SafeFileReader.h"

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
    auto bytes = SafeFileReader::readIfPresent(path, limit);
    if (bytes)
        return std::move(*bytes);
    switch (bytes.error().problem) {
    case SafeFileReader::Problem::tooLarge:
        return Failure{AIFailure::of(tooLarge)};
    case SafeFileReader::Problem::symbolicLink:
        return Failure{AIFailure::unsafeStorage()};
    default:
        return Failure{AIFailure::storage(bytes.error().description)};
    }
}

Result<void, AIFailure> AIStateFiles::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{AIFailure::storage(file.errorString())};
    return {};
}
