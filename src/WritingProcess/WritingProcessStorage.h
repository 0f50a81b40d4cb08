#pragma once

#include "Platform/Result.h"
#include "WritingProcess/WritingProject.h"

#include <QtCore/QString>

class Clock;

/**
 * The writing-process folder: one folder per project named by its upper-case id, holding
 * "project.json" and a "frames" folder of images. Holds nothing but the root; every call goes to disk.
 * Folders are made 0700 and files 0600, since a student's screenshots are private.
 */
class WritingProcessStorage
{
public:
    explicit WritingProcessStorage(QString rootDirectory) : m_root(std::move(rootDirectory)) {}

    /** The data home's "Tindrel/WritingProcess"; creates nothing. */
    [[nodiscard]] static QString defaultRootDirectory();
    [[nodiscard]] QString rootDirectory() const { return m_root; }

    [[nodiscard]] QString projectDirectory(const QUuid &id) const;
    [[nodiscard]] QString framesDirectory(const QUuid &id) const;
    [[nodiscard]] QString metadataURL(const QUuid &id) const;
    /** The frames folder plus the last component of `fileName`; empty for a name not in the frame form. */
    [[nodiscard]] QString frameURL(const QUuid &projectID, const QString &fileName) const;
    /** Whether `fileName` is of the form the recorder writes ("yyyyMMdd-HHmmss-xxxxxxxx.heic|jpg"). */
    [[nodiscard]] static bool isFrameFileName(const QString &fileName);

    [[nodiscard]] Result<void> ensureDirectories(const QUuid &id) const;
    [[nodiscard]] Result<void> saveProject(const WritingProject &project) const;
    /** Every readable project, newest `updatedAt` first; never fails. A `project.json` that is no regular file is skipped. */
    [[nodiscard]] QList<WritingProject> loadProjects() const;
    /** Removes what the recorder wrote there (never recursively, never through a link); missing is fine. */
    [[nodiscard]] Result<void> deleteProject(const QUuid &id) const;
    void deleteFrameFile(const QUuid &projectID, const QString &fileName) const;
    /** Removes the project's folders when they are empty (a capture that outlived its project). */
    void removeEmptyProjectFolders(const QUuid &id) const;

    qint64 removeExcludedFrames(WritingProject &project, Date now) const;
    static qint64 selectAllFrames(WritingProject &project, Date now);
    static qint64 deselectAllFrames(WritingProject &project, Date now);
    static qint64 invertSelection(WritingProject &project, Date now);

    [[nodiscard]] static QString makeFrameFileName(Date capturedAt, const QUuid &id, const QString &fileExtension);
    struct Dimensions
    {
        qint64 width = 0;
        qint64 height = 0;
        bool operator==(const Dimensions &) const = default;
    };
    [[nodiscard]] static Dimensions evenDimensions(qint64 sourceWidth, qint64 sourceHeight, qint64 maxWidth);

private:
    QString m_root;
};
