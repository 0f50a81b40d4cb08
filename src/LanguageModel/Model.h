#pragma once

#include "LanguageModel/Decoder.h"
#include "LanguageModel/WeightStore.h"
#include "LanguageModel/WeightTiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lm {

/** What a load of a model folder would hold and run, worked out from its config and weight headers alone. */
struct ModelPlan
{
    std::string family;
    /** Weights of the decoder, tied matrices counted once. */
    int64_t parameters = 0;
    /** How the folder stores its matrices: "BF16", "6-bit", "6-bit / 4-bit", … */
    std::string storedAs;
    /** Float matrices are quantised to 6 bits at load and run on the integer kernels. */
    bool quantizesAtLoad = false;
    /** The weights as the loaded model holds them (tiles and its own copies). */
    std::size_t weightBytes = 0;
    /** The most the load and one prompt step need at once: the weights, the transient codes and the buffers. */
    std::size_t peakBytes = 0;
    /** The weight files read: the index (when there is one), then the weights. */
    std::vector<std::string> weightFiles;
};

/**
 * A model folder's weights, configuration and decoder, ready to run. Once loaded it reads nothing
 * of the files: the integer kernels' matrices live in tiles, everything else a later step reads
 * (scales, biases, float rows) is copied, and the files' mappings are gone, so a file cut or
 * replaced under a loaded model cannot fault it.
 */
class Model
{
public:
    /**
     * Reads config.json and the weights of `folder`; throws Error naming the file, key or
     * tensor that is wrong, or when the model would need more than `maximumBytes` (checked before
     * anything is allocated).
     */
    static std::unique_ptr<Model> load(const std::string &folder, ThreadPool &pool, Decoder::Options options,
                                       std::size_t maximumBytes);
    /** What `load` would hold with `threads` threads; throws as `load` does for a folder it refuses. */
    static ModelPlan plan(const std::string &folder, int threads, const Decoder::Options &options);

    [[nodiscard]] Decoder &decoder() { return *m_decoder; }
    [[nodiscard]] const DecoderLayout &spec() const { return m_decoder->spec(); }
    [[nodiscard]] const ModelPlan &loadPlan() const { return m_plan; }
    /** The weights the model holds (tiles and copies) plus the decoder's own buffers. */
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    ModelPlan m_plan;
    WeightTiles m_tiles;
    std::unique_ptr<uint8_t[]> m_copies;
    std::size_t m_copyBytes = 0;
    std::unique_ptr<Decoder> m_decoder;
};

/**
 * Affine 6-bit codes of float rows, as the folder's own quantised matrices hold theirs: per group
 * of `groupSize` values a bfloat16 scale and bias (the group's range over 63 steps and its least
 * value), codes packed bit after bit. `source` is `rows` rows of `cols` values of `dtype`.
 */
void quantizeRowsSixBit(const void *source, DType dtype, int rows, int cols, int groupSize, uint8_t *codes,
                        uint16_t *scales, uint16_t *biases, ThreadPool &pool);

} // namespace lm
