#include "Desktop/Update/UpdateInstaller.h"

#include "Platform/AppPaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <cstdio>
#include <unistd.h>

UpdateInstaller::UpdateInstaller(QString root)
    : m_root(QDir::cleanPath(std::move(root)))
{
}

Result<QString> UpdateInstaller::makeIncomingFolder() const
{
    if (auto made = AppPaths::ensureFolder(m_root); !made)
        return Failure{made.error()};
    QTemporaryDir incoming(m_root + QStringLiteral("/.incoming-XXXXXX"));
    if (!incoming.isValid())
        return Failure{incoming.errorString()};
    incoming.setAutoRemove(false);
    return incoming.path();
}

Result<QString> UpdateInstaller::install(const QString &folder, const QString &version)
{
    QDir unpacked(folder);
    // An archive of one top-level folder ("Tindrel/…") installs that folder.
    const QStringList entries = unpacked.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QString source = folder;
    if (entries.size() == 1 && QFileInfo(unpacked.filePath(entries.first())).isDir()
        && !QFileInfo(unpacked.filePath(entries.first())).isSymLink())
        source = unpacked.filePath(entries.first());

    const QString versions = m_root + QStringLiteral("/versions");
    if (auto made = AppPaths::ensureFolder(versions); !made)
        return Failure{made.error()};
    static const QRegularExpression unsafe(QStringLiteral("[^0-9A-Za-z._-]"));
    QString name = QString(version).replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('v'));
    for (int n = 2; QFileInfo::exists(versions + QLatin1Char('/') + name); ++n)
        name = QString(version).replace(unsafe, QStringLiteral("_")) + QLatin1Char('-') + QString::number(n);
    const QString target = versions + QLatin1Char('/') + name;
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return Failure{QCoreApplication::translate("UpdateInstaller", "The update could not be moved into place.")};
    if (source != folder)
        QDir(folder).removeRecursively();

    // The new link is made beside "current" and renamed over it: no moment without a current version.
    const QString link = m_root + QStringLiteral("/.current-") + QUuid::createUuid().toString(QUuid::Id128);
    const QByteArray relative = QFile::encodeName(QStringLiteral("versions/") + name);
    if (::symlink(relative.constData(), QFile::encodeName(link).constData()) != 0
        || ::rename(QFile::encodeName(link).constData(), QFile::encodeName(m_root + QStringLiteral("/current")).constData()) != 0) {
        ::unlink(QFile::encodeName(link).constData());
        return Failure{QCoreApplication::translate("UpdateInstaller", "The update could not be made the current version.")};
    }
    return target;
}

QString UpdateInstaller::currentFolder() const
{
    const QFileInfo current(m_root + QStringLiteral("/current"));
    if (!current.isSymLink() || !current.exists())
        return {};
    return QFileInfo(current.symLinkTarget()).canonicalFilePath();
}

QString UpdateInstaller::currentExecutable() const
{
    const QString folder = currentFolder();
    const QFileInfo executable(folder + QStringLiteral("/bin/tindrel"));
    return !folder.isEmpty() && executable.isFile() && executable.isExecutable() ? executable.filePath() : QString();
}

void UpdateInstaller::confirmStarted(const QString &runningFolder)
{
    const QString current = currentFolder();
    if (current.isEmpty() || QFileInfo(runningFolder).canonicalFilePath() != current)
        return;
    QDir versions(m_root + QStringLiteral("/versions"));
    for (const QFileInfo &entry : versions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink() && entry.canonicalFilePath() != current)
            QDir(entry.filePath()).removeRecursively();
    }
}
