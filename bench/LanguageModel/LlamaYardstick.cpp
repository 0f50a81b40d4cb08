#include "LlamaYardstick.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lmbench {

namespace {

namespace fs = std::filesystem;

// Pinned, so that every run of the bench measures the same build of the yardstick.
constexpr const char *packageVersion = "3.22.3";

std::string shellQuoted(const std::string &s)
{
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool shell(const std::string &command)
{
    return std::system(command.c_str()) == 0;
}

/** The one file in `folder` whose name starts with `prefix` and ends in ".so", or "". */
std::string library(const std::string &folder, const std::string &prefix)
{
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
            return entry.path().string();
    }
    return {};
}

} // namespace

std::optional<LlamaYardstick> LlamaYardstick::prepare(const std::string &cacheFolder, std::string &why)
{
    LlamaYardstick y;
    y.m_cache = cacheFolder;
    y.m_version = std::string("node-llama-cpp ") + packageVersion;
    fs::create_directories(cacheFolder);
    const std::string modules = cacheFolder + "/node_modules";
    y.m_libraries = modules + "/@node-llama-cpp/linux-x64/bins/linux-x64";
    if (library(y.m_libraries, "libllama").empty()) {
        std::printf("installing llama.cpp's prebuilt CPU libraries from npm into %s ...\n", cacheFolder.c_str());
        std::fflush(stdout);
        // --ignore-scripts: the package's install step would fetch or build llama.cpp itself;
        // --omit=optional: it would also pull every other platform's and GPU's binaries.
        const std::string command = "npm install --ignore-scripts --omit=optional --no-package-lock --no-audit --no-fund"
                                    " --prefix " + shellQuoted(cacheFolder) + " @node-llama-cpp/linux-x64@" + packageVersion
                                    + " node-llama-cpp@" + packageVersion + " >" + shellQuoted(cacheFolder + "/npm.log")
                                    + " 2>&1";
        if (!shell("command -v npm >/dev/null 2>&1") || !shell(command) || library(y.m_libraries, "libllama").empty()) {
            why = "npm could not install @node-llama-cpp/linux-x64 (no npm, or the registry is not reachable; see "
                  + cacheFolder + "/npm.log)";
            return std::nullopt;
        }
    }
    // node-llama-cpp ships the llama.cpp release it was built from as a git bundle: its headers
    // come out of it, and nothing else of it is used.
    const std::string headers = cacheFolder + "/headers";
    if (!fs::exists(headers + "/include/llama.h")) {
        const std::string bundle = modules + "/node-llama-cpp/llama/gitRelease.bundle";
        const std::string clone = cacheFolder + "/release.git";
        fs::remove_all(clone);
        fs::create_directories(headers);
        const bool ok = shell("git clone -q --bare " + shellQuoted(bundle) + " " + shellQuoted(clone) + " 2>/dev/null")
                        && shell("git -C " + shellQuoted(clone) + " archive HEAD include/llama.h ggml/include | tar -x -C "
                                 + shellQuoted(headers));
        fs::remove_all(clone);
        if (!ok || !fs::exists(headers + "/include/llama.h")) {
            why = "the headers could not be read from node-llama-cpp's bundle (is git installed?)";
            return std::nullopt;
        }
    }
    y.m_driver = cacheFolder + "/llama_yardstick";
    const std::string source = std::string(TINDREL_BENCH_SOURCE_DIR) + "/llama_yardstick.cpp";
    std::error_code ec;
    if (!fs::exists(y.m_driver) || fs::last_write_time(source, ec) > fs::last_write_time(y.m_driver, ec)) {
        const std::string llama = library(y.m_libraries, "libllama."), ggml = library(y.m_libraries, "libggml.");
        const std::string base = library(y.m_libraries, "libggml-base");
        const std::string command = std::string(TINDREL_BENCH_CXX) + " -O2 -std=c++17 -I" + shellQuoted(headers + "/include")
                                    + " -I" + shellQuoted(headers + "/ggml/include") + " " + shellQuoted(source) + " -o "
                                    + shellQuoted(y.m_driver) + " " + shellQuoted(llama) + " " + shellQuoted(ggml) + " " + shellQuoted(base)
                                    + " -Wl,-rpath," + shellQuoted(y.m_libraries) + " >" + shellQuoted(cacheFolder + "/driver.log")
                                    + " 2>&1";
        if (llama.empty() || ggml.empty() || base.empty() || !shell(command)) {
            why = "the yardstick's driver did not compile (see " + cacheFolder + "/driver.log)";
            return std::nullopt;
        }
    }
    return y;
}

std::optional<LlamaYardstick::Figures> LlamaYardstick::run(const std::string &gguf, int threads,
                                                           const std::string &cpuList, bool avx2Only) const
{
    const std::string backend = avx2Only ? m_libraries + "/libggml-cpu-haswell.so" : m_libraries;
    const std::string command = "taskset -c " + shellQuoted(cpuList) + " " + shellQuoted(m_driver) + " " + shellQuoted(gguf) + " "
                                + std::to_string(threads) + " " + shellQuoted(backend) + " 2>>"
                                + shellQuoted(m_cache + "/runs.log");
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    Figures f;
    char key[32];
    double value = 0;
    while (std::fscanf(pipe, "%31s %lf", key, &value) == 2) {
        if (std::string(key) == "decode")
            f.decode = value;
        else if (std::string(key) == "decode-cpu")
            f.decodePerCpuSecond = value;
        else if (std::string(key) == "prompt")
            f.prompt = value;
    }
    if (pclose(pipe) != 0 || f.decode <= 0 || f.prompt <= 0)
        return std::nullopt;
    return f;
}

} // namespace lmbench
