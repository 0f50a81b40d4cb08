#include "Platform/AppPaths.h"

#include "Platform/OwnerPermissions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

AppPaths::AppPaths(const QString &dataHome, const QString &applicationIdentifier)
    : m_dataHome(QDir::cleanPath(dataHome)), m_identifier(applicationIdentifier)
{
}

QString AppPaths::currentIdentifier()
{
    // QGuiApplication's property, read without linking Qt GUI into the platform layer.
    const QCoreApplication *app = QCoreApplication::instance();
    const QString name = app ? app->property("desktopFileName").toString() : QString();
    return name.isEmpty() ? defaultIdentifier : name;
}

AppPaths AppPaths::standard()
{
    return AppPaths(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), currentIdentifier());
}

QString AppPaths::applicationFolderName(const QString &identifier)
{
    if (identifier.contains(QLatin1String(".zorv")))
        return productFolderName + QStringLiteral("-Zorv");
    return productFolderName;
}

QString AppPaths::applicationFolder() const
{
    return m_dataHome + QLatin1Char('/') + applicationFolderName(m_identifier);
}

QString AppPaths::storeFolder() const
{
    return m_dataHome + QLatin1Char('/') + productFolderName;
}

Result<void> AppPaths::ensureFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    QString at = clean;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    if (QFileInfo::exists(at) && !QFileInfo(at).isDir())
        return Failure{QStringLiteral("“%1” is not a folder").arg(at)};
    for (const QString &folder : std::as_const(missing)) {
        // mkdir with a mode creates the folder private from the start, unlike mkpath + chmod.
        if (!QDir().mkdir(folder, OwnerPermissions::folder) && !QFileInfo(folder).isDir())
            return Failure{QStringLiteral("The folder “%1” could not be created").arg(folder)};
    }
    return {};
}

Result<void> AppPaths::checkReplaceableFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Failure{QCoreApplication::translate("AppPaths", "“%1” is not a regular file and cannot be replaced.")
                           .arg(info.fileName())};
    return {};
}

bool AppPaths::makePrivate(const QString &path)
{
    constexpr QFileDevice::Permissions othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists() || !(info.permissions() & othersAccess))
        return true;
    return QFile::setPermissions(path, info.isDir() ? OwnerPermissions::folder : OwnerPermissions::file);
}

Result<void> AppPaths::writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return Failure{QStringLiteral("“%1” names no file").arg(path)};
    // A file of ours is never a link: QSaveFile would write the file it points to, anywhere.
    if (info.isSymLink())
        return Failure{QCoreApplication::translate("AppPaths", "“%1” is a symbolic link and was not written over.").arg(path)};
    if (auto target = checkReplaceableFile(path); !target)
        return target;
    if (auto folder = ensureFolder(info.absolutePath()); !folder)
        return folder;
    QSaveFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return Failure{QStringLiteral("“%1” could not be opened for writing: %2").arg(path, file.errorString())};
    if (!file.setPermissions(OwnerPermissions::file)) {
        file.cancelWriting();
        return Failure{QStringLiteral("“%1” could not be made private: %2").arg(path, file.errorString())};
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return Failure{QStringLiteral("“%1” could not be written: %2").arg(path, error)};
    }
    if (!file.commit())
        return Failure{QStringLiteral("“%1” could not be saved: %2").arg(path, file.errorString())};
    return {};
}
