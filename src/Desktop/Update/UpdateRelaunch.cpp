#include "Desktop/Update/UpdateRelaunch.h"

#include <QtCore/QFile>

#include <cstdlib>
#include <spawn.h>

extern char **environ;

namespace {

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
