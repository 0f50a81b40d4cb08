#pragma once

#include <QtCore/QtGlobal>

struct LocalAIModelManifest;

/** What this computer offers a local model. */
class LocalAIDeviceSupport
{
public:
    /**
     * The machine's installed memory in bytes, as a student would state it: the kernel's usable
     * total (MemTotal, which the firmware's and kernel's reservations keep below the installed
     * RAM) rounded up to the next whole GiB.
     */
    [[nodiscard]] static quint64 physicalMemoryBytes();
    /** `usableBytes` rounded up to the next whole GiB (0 stays 0; saturates at the top). */
    [[nodiscard]] static quint64 installedMemoryBytes(quint64 usableBytes);
    /**
     * Whether `physicalMemoryBytes` reaches `minimumMemoryGB` × 2^30 (a negative value counts as 0).
     * The product saturates: a figure too large for 64 bits asks for more memory than any machine has.
     */
    [[nodiscard]] static bool hasSufficientMemory(qint64 minimumMemoryGB, quint64 physicalBytes = physicalMemoryBytes());
};

/** Which manifests the local runtime can run here. */
class LocalAIRuntimeFactory
{
public:
    /** The runtime exists on every machine: what decides is the manifest's memory figure. */
    [[nodiscard]] static bool supports(const LocalAIModelManifest &manifest);
};
