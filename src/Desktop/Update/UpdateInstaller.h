#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

/**
 * The installed application versions: "versions/<name>" folders under one root and a "current"
 * link that is replaced atomically by rename. The version that was current before an install
 * stays until the new one has started once (`confirmStarted`), so a broken update can be undone.
 */
class UpdateInstaller
{
public:
    explicit UpdateInstaller(QString root);

    [[nodiscard]] QString root() const { return m_root; }
    /** A fresh empty folder on the root's file system for unpacking into; removed by the caller or by `install`. */
    [[nodiscard]] Result<QString> makeIncomingFolder() const;
    /**
     * Moves the unpacked `folder` (or its single top-level folder) to "versions/" and points
     * "current" at it in one rename. Returns the installed folder.
     */
    [[nodiscard]] Result<QString> install(const QString &folder, const QString &version);
    /** The folder "current" points at; empty when nothing is installed. */
    [[nodiscard]] QString currentFolder() const;
    /** The installed executable to start, when the installed version carries one. */
    [[nodiscard]] QString currentExecutable() const;
    /**
     * Called by a starting application with its own folder: when that is the current version,
     * the versions it replaced are removed.
     */
    void confirmStarted(const QString &runningFolder);

private:
    QString m_root;
};
