#include "Desktop/Update/UpdateRelaunch.h"

#include "Desktop/Update/UpdateInstaller.h"

#include <QtCore/QFile>

#include <cstdlib>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

// Set across the hand-over only: the version started by it never hands over again, whatever it
// believes its own version to be, so two versions cannot pass the start back and forth.
constexpr const char *handedOverVariable = "TINDREL_HANDED_OVER";

bool &handedOver()
{
    static bool value = false;
    return value;
}

QByteArray &pendingExecutable()
{
    static QByteArray executable;
    return executable;
}

void startPending()
{
    QByteArray &executable = pendingExecutable();
    if (executable.isEmpty())
        return;
    char *arguments[] = {executable.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, executable.constData(), nullptr, nullptr, arguments, environ);
}

} // namespace

void UpdateRelaunch::startAtExit(const QString &executable)
{
    static const bool registered = std::atexit(startPending) == 0;
    if (registered)
        pendingExecutable() = QFile::encodeName(executable);
}

void UpdateRelaunch::handOver(const QString &installRoot, const QString &runningVersion, char *argv[])
{
    if (std::getenv(handedOverVariable)) {
        handedOver() = true;
        ::unsetenv(handedOverVariable);
        return;
    }
    UpdateInstaller installer(installRoot);
    const QString target = installer.handOverTarget(runningVersion);
    if (target.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(target);
    QList<char *> arguments{const_cast<char *>(path.constData())};
    for (char **argument = argv + 1; *argument; ++argument)
        arguments.append(*argument);
    arguments.append(nullptr);
    ::setenv(handedOverVariable, "1", 1);
    ::execv(path.constData(), arguments.data());
    ::unsetenv(handedOverVariable);
    installer.markBroken(target);
}

bool UpdateRelaunch::wasHandedOver() { return handedOver(); }

void UpdateRelaunch::settleTrial(const QString &installRoot, const QString &runningFolder, bool becameRunningInstance)
{
    // A second launch while Tindrel runs (a menu entry, a backup file opened) hands over too; it
    // ends before its event loop, and a marker left by it would condemn a version that works.
    if (wasHandedOver() && !becameRunningInstance)
        UpdateInstaller(installRoot).withdrawTrial(runningFolder);
}
