// The start of an installed program, reduced to its hand-over: "<install root> <running version> …".
#include "Desktop/Update/UpdateRelaunch.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    UpdateRelaunch::handOver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), argv);
    std::puts("no hand-over");
    return 0;
}
