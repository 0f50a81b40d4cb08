#include "Desktop/Update/UpdateInstaller.h"

#include "Desktop/Update/UpdateVersion.h"
#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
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
    // Whatever the umask made of the unpacked folders, no one else may write what this user will run.
    QDirIterator tree(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    for (QString path = source; !path.isEmpty(); path = tree.hasNext() ? tree.next() : QString()) {
        struct stat info;
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &info) == 0 && !S_ISLNK(info.st_mode) && (info.st_mode & 022))
            ::chmod(name.constData(), info.st_mode & 07755);
    }
    // Written by us after the signature held: what the start-up hand-over trusts, whatever the archive held.
    QFile::remove(source + QLatin1Char('/') + versionFileName);
    if (!AppPaths::writeFileAtomically(source + QLatin1Char('/') + versionFileName, version.toUtf8()))
        return Failure{QCoreApplication::translate("UpdateInstaller", "The update could not be moved into place.")};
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

    if (!makeCurrent(name))
        return Failure{QCoreApplication::translate("UpdateInstaller", "The update could not be made the current version.")};
    return target;
}

bool UpdateInstaller::makeCurrent(const QString &name)
{
    // The new link is made beside "current" and renamed over it: no moment without a current version.
    const QString link = m_root + QStringLiteral("/.current-") + QUuid::createUuid().toString(QUuid::Id128);
    const QByteArray relative = QFile::encodeName(QStringLiteral("versions/") + name);
    if (::symlink(relative.constData(), QFile::encodeName(link).constData()) != 0
        || ::rename(QFile::encodeName(link).constData(), QFile::encodeName(m_root + QStringLiteral("/current")).constData()) != 0) {
        ::unlink(QFile::encodeName(link).constData());
        return false;
    }
    return true;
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
    const QString running = QFileInfo(runningFolder).canonicalFilePath();
    const QString versionsFolder = QFileInfo(m_root + QStringLiteral("/versions")).canonicalFilePath();
    if (running.isEmpty() || versionsFolder.isEmpty() || QFileInfo(running).path() != versionsFolder)
        return;
    QFile::remove(running + QLatin1Char('/') + trialFileName);
    const QString current = currentFolder();
    if (running != current)
        return;
    QDir versions(versionsFolder);
    for (const QFileInfo &entry : versions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink() && entry.canonicalFilePath() != current)
            QDir(entry.filePath()).removeRecursively();
    }
}

void UpdateInstaller::withdrawTrial(const QString &runningFolder)
{
    const QString running = QFileInfo(runningFolder).canonicalFilePath();
    const QString versionsFolder = QFileInfo(m_root + QStringLiteral("/versions")).canonicalFilePath();
    if (running.isEmpty() || versionsFolder.isEmpty() || QFileInfo(running).path() != versionsFolder)
        return;
    QFile::remove(running + QLatin1Char('/') + trialFileName);
}

namespace {

// Owned by this user and writable by no one else: a folder or file another account could change
// would let it choose what this user runs.
bool ownedAndUnshared(const QString &path, bool folder, mode_t forbidden = 022)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid != ::getuid() || (info.st_mode & forbidden))
        return false;
    return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

} // namespace

bool UpdateInstaller::isPrivate() const
{
    return ownedAndUnshared(m_root, true, 077) && ownedAndUnshared(m_root + QStringLiteral("/versions"), true);
}

QString UpdateInstaller::handOverTarget(const QString &runningVersion)
{
    if (!isPrivate())
        return {};
    const QString versions = m_root + QStringLiteral("/versions");
    struct Candidate
    {
        QString name;
        QString version;
    };
    QList<Candidate> candidates;
    for (const QString &name : QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString folder = versions + QLatin1Char('/') + name;
        if (QFileInfo::exists(folder + QLatin1Char('/') + brokenFileName) || !ownedAndUnshared(folder, true)
            || !ownedAndUnshared(folder + QStringLiteral("/bin"), true)
            || !ownedAndUnshared(folder + QStringLiteral("/bin/tindrel"), false))
            continue;
        // Read at every start, before any window: a FIFO in its place must not hold the start.
        const auto bytes = SafeFileReader::read(folder + QLatin1Char('/') + versionFileName, 4096);
        if (!bytes)
            continue;
        const QString version = QString::fromUtf8(bytes->left(256)).trimmed();
        if (!version.isEmpty() && UpdateVersion::compare(version, runningVersion) > 0)
            candidates.append({name, version});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return UpdateVersion::compare(a.version, b.version) > 0; });
    for (const Candidate &candidate : std::as_const(candidates)) {
        const QString folder = versions + QLatin1Char('/') + candidate.name;
        const QString trial = folder + QLatin1Char('/') + trialFileName;
        if (QFileInfo::exists(trial)) {
            // Handed over to before and never confirmed: it does not start. The one before it serves.
            QFile::rename(trial, folder + QLatin1Char('/') + brokenFileName);
            continue;
        }
        if (!AppPaths::writeFileAtomically(trial, candidate.version.toUtf8()))
            return {};
        if (QFileInfo(currentFolder()).fileName() != candidate.name)
            (void)makeCurrent(candidate.name);
        return folder + QStringLiteral("/bin/tindrel");
    }
    return {};
}

void UpdateInstaller::markBroken(const QString &executable)
{
    const QString folder = QFileInfo(QFileInfo(executable).path()).path();
    if (QFileInfo(folder).path() == m_root + QStringLiteral("/versions"))
        QFile::rename(folder + QLatin1Char('/') + trialFileName, folder + QLatin1Char('/') + brokenFileName);
}
