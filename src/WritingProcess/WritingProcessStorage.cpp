#include "WritingProcess/WritingProcessStorage.h"

#include "Models/RecordJson.h"
#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Removes one plain file or link entry; never a folder and never what a link points to.
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

// The file's bytes when it is a regular file of its own folder: a FIFO in its place would hold
// the read for ever, a device could be read without end, and a link could point anywhere.
std::optional<QByteArray> readRegularFile(const QString &path)
{
    // A project's record is a few kilobytes.
    auto bytes = SafeFileReader::read(path, qint64(4) << 20);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

} // namespace

QString WritingProcessStorage::defaultRootDirectory()
{
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QLatin1Char('/') + AppPaths::productFolderName + QStringLiteral("/WritingProcess");
}

QString WritingProcessStorage::projectDirectory(const QUuid &id) const { return m_root + QLatin1Char('/') + RecordJson::uuidText(id); }

QString WritingProcessStorage::framesDirectory(const QUuid &id) const
{
    return projectDirectory(id) + QStringLiteral("/frames");
}

QString WritingProcessStorage::metadataURL(const QUuid &id) const
{
    return projectDirectory(id) + QStringLiteral("/project.json");
}

bool WritingProcessStorage::isFrameFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}-\\d{6}-[0-9a-f]{8}\\.(heic|jpg)$"));
    return pattern.match(fileName).hasMatch();
}

QString WritingProcessStorage::frameURL(const QUuid &projectID, const QString &fileName) const
{
    const QString last = fileName.section(QLatin1Char('/'), -1);
    if (!isFrameFileName(last))
        return {};
    return framesDirectory(projectID) + QLatin1Char('/') + last;
}

Result<void> WritingProcessStorage::ensureDirectories(const QUuid &id) const
{
    return AppPaths::ensureFolder(framesDirectory(id));
}

Result<void> WritingProcessStorage::saveProject(const WritingProject &project) const
{
    if (auto folders = ensureDirectories(project.id); !folders)
        return folders;
    return AppPaths::writeFileAtomically(metadataURL(project.id), project.toJson());
}

QList<WritingProject> WritingProcessStorage::loadProjects() const
{
    QList<WritingProject> projects;
    QSet<QUuid> seen;
    const QFileInfoList entries = QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || entry.isSymLink())
            continue;
        const auto bytes = readRegularFile(entry.absoluteFilePath() + QStringLiteral("/project.json"));
        if (!bytes)
            continue;
        auto project = WritingProject::fromJson(*bytes);
        // A folder whose name is not its record's id would be saved to and deleted from another folder.
        if (!project || entry.fileName() != RecordJson::uuidText(project->id) || seen.contains(project->id))
            continue;
        seen.insert(project->id);
        projects.append(std::move(*project));
    }
    std::stable_sort(projects.begin(), projects.end(),
                     [](const WritingProject &a, const WritingProject &b) { return a.updatedAt > b.updatedAt; });
    return projects;
}

Result<void> WritingProcessStorage::deleteProject(const QUuid &id) const
{
    const QString folder = projectDirectory(id);
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(folder) ? Result<void>() : Result<void>(Failure{QStringLiteral("“%1” could not be removed").arg(folder)});
    if (!info.exists())
        return {};
    const QString frames = framesDirectory(id);
    if (QFileInfo(frames).isSymLink()) {
        QFile::remove(frames);
    } else {
        for (const QString &name : QDir(frames).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
            if (isFrameFileName(name))
                removeEntry(frames + QLatin1Char('/') + name);
        }
        QDir().rmdir(frames);
    }
    removeEntry(metadataURL(id));
    if (!QDir().rmdir(folder) && QFileInfo::exists(folder))
        return Failure{QStringLiteral("“%1” holds files the recorder did not write and was kept").arg(folder)};
    return {};
}

void WritingProcessStorage::deleteFrameFile(const QUuid &projectID, const QString &fileName) const
{
    const QString path = frameURL(projectID, fileName);
    if (!path.isEmpty())
        removeEntry(path);
}

void WritingProcessStorage::removeEmptyProjectFolders(const QUuid &id) const
{
    QDir().rmdir(framesDirectory(id));
    QDir().rmdir(projectDirectory(id));
}

qint64 WritingProcessStorage::removeExcludedFrames(WritingProject &project, Date now) const
{
    qint64 removed = 0;
    for (const WritingFrame &frame : std::as_const(project.frames)) {
        if (frame.isIncluded)
            continue;
        deleteFrameFile(project.id, frame.fileName);
        project.deletedTimestamps.append(frame.capturedAt);
        ++removed;
    }
    if (removed == 0)
        return 0;
    std::stable_sort(project.deletedTimestamps.begin(), project.deletedTimestamps.end());
    project.frames.removeIf([](const WritingFrame &f) { return !f.isIncluded; });
    project.updatedAt = now;
    return removed;
}

qint64 WritingProcessStorage::selectAllFrames(WritingProject &project, Date now)
{
    qint64 changed = 0;
    for (WritingFrame &f : project.frames) {
        if (!f.isIncluded) {
            f.isIncluded = true;
            ++changed;
        }
    }
    if (changed > 0)
        project.updatedAt = now;
    return changed;
}

qint64 WritingProcessStorage::deselectAllFrames(WritingProject &project, Date now)
{
    qint64 changed = 0;
    for (WritingFrame &f : project.frames) {
        if (f.isIncluded) {
            f.isIncluded = false;
            ++changed;
        }
    }
    if (changed > 0)
        project.updatedAt = now;
    return changed;
}

qint64 WritingProcessStorage::invertSelection(WritingProject &project, Date now)
{
    for (WritingFrame &f : project.frames)
        f.isIncluded = !f.isIncluded;
    if (!project.frames.isEmpty())
        project.updatedAt = now;
    return project.frames.size();
}

QString WritingProcessStorage::makeFrameFileName(Date capturedAt, const QUuid &id, const QString &fileExtension)
{
    QString extension = fileExtension;
    while (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    while (extension.endsWith(QLatin1Char('.')))
        extension.chop(1);
    if (extension.isEmpty())
        extension = QStringLiteral("heic");
    const QDateTime local =
        QDateTime::fromSecsSinceEpoch(qint64(std::floor(capturedAt.unixTime())), Qt::LocalTime);
    return local.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + RecordJson::uuidText(id).left(8).toLower()
        + QLatin1Char('.') + extension;
}

WritingProcessStorage::Dimensions WritingProcessStorage::evenDimensions(qint64 sourceWidth, qint64 sourceHeight,
                                                                        qint64 maxWidth)
{
    qint64 w = std::max<qint64>(sourceWidth, 64);
    qint64 h = std::max<qint64>(sourceHeight, 64);
    const qint64 limit = std::max<qint64>(maxWidth & ~qint64(1), 64);
    if (w > limit) {
        h = qint64(std::round(double(limit) / double(w) * double(h)));
        w = limit;
    }
    return {w & ~qint64(1), std::max<qint64>(h & ~qint64(1), 64)};
}
