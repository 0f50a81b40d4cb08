#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

/**
 * The installed application versions: "versions/<name>" folders under one root and a "current"
 * link that is replaced atomically by rename. The version that was current before an install
 * stays until the new one has started once (`confirmStarted`), so a broken update can be undone;
 * a starting application hands over to the newest verified version (`handOverTarget`).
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
     * Called by an application that has started with its own folder: a version started on trial
     * is no longer on trial, and when it is the current version the versions it replaced are removed.
     */
    void confirmStarted(const QString &runningFolder);
    /**
     * Called by a launch that did not become the running instance (it passed its request on and
     * ends): the trial its hand-over began is taken back, so the version is judged by the launch
     * that does run it. A marker left from a start that never got this far stays.
     */
    void withdrawTrial(const QString &runningFolder);

    /**
     * The executable a starting application of `runningVersion` hands over to: the newest installed
     * version above it that the updater verified, in a root and folders only this user can write.
     * That version is put on trial; one still on trial from an earlier hand-over never confirmed
     * its start, so it is marked broken, "current" goes back to the version before it, and the
     * choice is made again. Empty: the running program carries on.
     */
    [[nodiscard]] QString handOverTarget(const QString &runningVersion);
    /** The hand-over to `executable` failed at once (it could not be started): never again. */
    void markBroken(const QString &executable);

    /** The file in an installed version folder that names its verified version. */
    static inline const QString versionFileName = QStringLiteral(".tindrel-version");
    /** Present while a version is started for the first time and has not confirmed it. */
    static inline const QString trialFileName = QStringLiteral(".tindrel-trial");
    /** A version that failed to start; never handed over to again. */
    static inline const QString brokenFileName = QStringLiteral(".tindrel-broken");

private:
    [[nodiscard]] bool isPrivate() const;
    [[nodiscard]] bool makeCurrent(const QString &name);

    QString m_root;
};
