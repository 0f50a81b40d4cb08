#pragma once

#include <optional>
#include <string>

namespace lmbench {

/**
 * llama.cpp's prebuilt CPU build as the bench's yardstick: its shared libraries installed from the
 * npm registry into a cache folder of the build (once), a driver of our own (llama_yardstick.cpp)
 * compiled against the headers the same packages ship, and one run of it per measurement, pinned
 * to the cores our side ran on.
 */
class LlamaYardstick
{
public:
    /** Installs and compiles what is missing under `cacheFolder`; nothing, with `why` set, when it cannot. */
    static std::optional<LlamaYardstick> prepare(const std::string &cacheFolder, std::string &why);

    struct Figures
    {
        double decode = 0; // tokens per second
        double decodePerCpuSecond = 0; // tokens per second of CPU the process got
        double prompt = 0;
    };
    /**
     * One run on `gguf` with `threads` threads on the cores of `cpuList` (taskset's form). `avx2Only`
     * loads the library's AVX2 variant in place of its choice for this processor.
     */
    [[nodiscard]] std::optional<Figures> run(const std::string &gguf, int threads, const std::string &cpuList,
                                             bool avx2Only) const;

    [[nodiscard]] const std::string &version() const { return m_version; }

private:
    std::string m_cache;
    std::string m_libraries; // the folder of the shipped .so files
    std::string m_driver;
    std::string m_version;
};

} // namespace lmbench
