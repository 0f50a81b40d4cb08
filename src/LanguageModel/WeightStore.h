#pragma once

#include "LanguageModel/MappedFile.h"
#include "LanguageModel/SafeTensors.h"
#include "LanguageModel/WeightMatrix.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lm {

/** How a layer is quantised, from config.json's "quantization" (per-layer entries override). */
struct QuantizationConfig
{
    struct Entry
    {
        bool quantized = true;
        int bits = 0;
        int groupSize = 0;
    };
    bool present = false;
    Entry defaults;
    std::map<std::string, Entry> layers;

    [[nodiscard]] Entry forLayer(const std::string &path) const;
};

/** The memory-mapped weight files of a model folder (one file or shards listed in the index). */
class WeightStore
{
public:
    /** Maps model.safetensors, or the shards model.safetensors.index.json names. */
    static std::unique_ptr<WeightStore> open(const std::string &folder);

    [[nodiscard]] const TensorView *find(const std::string &name) const;
    [[nodiscard]] const TensorView &require(const std::string &name) const;
    [[nodiscard]] std::size_t mappedBytes() const;
    /** Lets the process drop its pages of [begin, begin + size) where that lies in one of the files. */
    void handBack(const void *begin, std::size_t size) const;
    [[nodiscard]] const std::map<std::string, TensorView> &tensors() const { return m_tensors; }
    /** The names of the files read in the folder: the index (when there is one), then the weights. */
    [[nodiscard]] const std::vector<std::string> &fileNames() const { return m_fileNames; }

    /** A float vector of `length` values; throws naming the tensor when shape or type differ. */
    [[nodiscard]] std::vector<float> vector(const std::string &name, int64_t length) const;
    /**
     * The linear layer `path` (`path.weight`, and `path.scales`/`path.biases` when quantised) as
     * a rows × cols matrix; every shape and type is checked against the configuration.
     */
    [[nodiscard]] WeightMatrix matrix(const std::string &path, int rows, int cols,
                                      const QuantizationConfig &quantization) const;

private:
    void add(const std::string &path, const std::vector<std::string> *only);

    std::vector<std::unique_ptr<MappedFile>> m_files;
    std::map<std::string, TensorView> m_tensors;
    std::vector<std::string> m_fileNames;
};

} // namespace lm
