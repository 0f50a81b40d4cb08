#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

/**
 * Where the application keeps its files: the XDG data home, the application folder under it
 * ("Tindrel", or "Tindrel-Zorv" for an identifier containing ".zorv") and the store folder
 * (always "Tindrel", so every edition under one account opens the same store).
 * A value so tests can point it anywhere; `standard()` reads the running process.
 */
class AppPaths
{
public:
    static inline const QString defaultIdentifier = QStringLiteral("com.quelmarsh.tindrel");
    static inline const QString productFolderName = QStringLiteral("Tindrel");

    AppPaths(const QString &dataHome, const QString &applicationIdentifier);

    /** QStandardPaths::GenericDataLocation and QGuiApplication::desktopFileName() (else the default identifier). */
    [[nodiscard]] static AppPaths standard();
    /** The running application's identifier: its desktop file name, or "com.quelmarsh.tindrel". */
    [[nodiscard]] static QString currentIdentifier();
    /** "Tindrel", with "-Zorv" appended when `identifier` contains ".zorv". */
    [[nodiscard]] static QString applicationFolderName(const QString &identifier);

    [[nodiscard]] QString dataHome() const { return m_dataHome; }
    [[nodiscard]] QString identifier() const { return m_identifier; }
    /** The application's own folder (learning profile, chats, …); not created here. */
    [[nodiscard]] QString applicationFolder() const;
    /** The object store's folder; not created here. */
    [[nodiscard]] QString storeFolder() const;

    /** Creates `path` and any missing parent, each new folder 0700; existing folders keep their mode. */
    [[nodiscard]] static Result<void> ensureFolder(const QString &path);
    /**
     * Takes group's and others' access away from a folder (to 0700) or file (to 0600) of ours that
     * has any; links, missing paths and private entries are left as they are. False when it failed.
     */
    [[nodiscard]] static bool makePrivate(const QString &path);
    /**
     * Replaces the file at `path` with `bytes` atomically (QSaveFile), after creating its folder;
     * the file is 0600 from its first byte. A symbolic link at `path` is refused, never written
     * through. On failure the old file is left as it was.
     */
    [[nodiscard]] static Result<void> writeFileAtomically(const QString &path, const QByteArray &bytes);
    /**
     * Whether a file written at `path` may take its place: nothing is there, or a regular file
     * (after links). A FIFO, device or folder would otherwise be replaced by a plain file.
     */
    [[nodiscard]] static Result<void> checkReplaceableFile(const QString &path);

private:
    QString m_dataHome;
    QString m_identifier;
};
