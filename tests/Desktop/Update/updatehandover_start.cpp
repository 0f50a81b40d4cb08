// The start of an installed program, reduced to its hand-over: "<install root> <running version> …".
// With "--as-installed <install root> <instance id>" first it is the installed update itself: it
// takes the single-instance lock or passes an activation to the holder, as the application does.
#include "Desktop/Update/UpdateRelaunch.h"
#include "Platform/SingleInstance.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "--as-installed") == 0) {
        const QString root = QString::fromLocal8Bit(argv[2]);
        UpdateRelaunch::handOver(root, QStringLiteral("2.4.0"), argv);
        QCoreApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(argv[3]));
        const bool running = instance.listen();
        if (!running && (!instance.heldElsewhere() || !SingleInstance::send(QString::fromLocal8Bit(argv[3]), {})))
            return 3;
        // The installed program is "<version folder>/bin/tindrel", which started this helper.
        UpdateRelaunch::settleTrial(root, QString::fromLocal8Bit(qgetenv("TINDREL_VERSION_FOLDER")), running);
        std::puts(running ? "running instance" : "passed on");
        return 0;
    }
    if (argc < 3)
        return 2;
    UpdateRelaunch::handOver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), argv);
    std::puts("no hand-over");
    return 0;
}
