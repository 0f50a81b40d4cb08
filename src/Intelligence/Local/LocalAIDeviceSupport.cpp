#include "Intelligence/Local/LocalAIDeviceSupport.h"

#include "Intelligence/Models/LocalAIModelManifest.h"

#include <limits>

#include <unistd.h>

quint64 LocalAIDeviceSupport::physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    return installedMemoryBytes(pages > 0 && size > 0 ? quint64(pages) * quint64(size) : 0);
}

quint64 LocalAIDeviceSupport::installedMemoryBytes(quint64 usableBytes)
{
    constexpr quint64 gib = quint64(1) << 30;
    if (usableBytes > std::numeric_limits<quint64>::max() - (gib - 1))
        return std::numeric_limits<quint64>::max() & ~(gib - 1);
    return (usableBytes + gib - 1) & ~(gib - 1);
}

bool LocalAIDeviceSupport::hasSufficientMemory(qint64 minimumMemoryGB, quint64 physicalBytes)
{
    const quint64 gibibytes = quint64(std::max<qint64>(minimumMemoryGB, 0));
    constexpr quint64 largest = std::numeric_limits<quint64>::max() >> 30;
    const quint64 required = gibibytes > largest ? std::numeric_limits<quint64>::max() : gibibytes << 30;
    return physicalBytes >= required;
}

bool LocalAIRuntimeFactory::supports(const LocalAIModelManifest &manifest)
{
    return LocalAIDeviceSupport::hasSufficientMemory(manifest.minimumMemoryGB);
}
