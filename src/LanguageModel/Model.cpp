#include "LanguageModel/Model.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/ModelFamily.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace lm {

namespace {

// The bytes the decoder allocates for `spec` as soon as it is made, worked out from the layout
// alone (in floating point: a hostile config's sizes overflow any integer product): the buffers
// of one prompt step of `maxChunk` tokens (their activations in 8 bits too), each thread's matrix
// panels (256 rows of the widest input) and the keys and values of one step in every layer. A config that declares thousands of
// heads of a thousand dimensions over a few megabytes of weights is refused here, not after
// gigabytes have been zeroed.
double decoderWorkingSet(const DecoderLayout &s, int threads, const Decoder::Options &options)
{
    const double chunk = std::max(1, options.maxChunk);
    const double hidden = s.hiddenSize, inner = s.intermediateSize, headDim = s.headDim;
    const double attention = double(s.headCount) * headDim, kv = double(s.kvHeadCount) * headDim;
    const double widest = std::max({hidden, inner, attention});
    const double perToken = 3 * hidden + 2 * attention + 2 * kv + 2 * inner + headDim;
    // The chunk's activations in 8 bits (a quarter of a float each) with two floats per block of 32.
    const double quantized = chunk * (widest / 4 + 2 * (widest / 32 + 1));
    const double floats = chunk * perToken + 3 * widest + quantized + double(std::max(threads, 1)) * 256 * widest
        + 2 * double(s.layerCount) * chunk * kv;
    return floats * sizeof(float);
}

} // namespace

std::unique_ptr<Model> Model::load(const std::string &folder, ThreadPool &pool, Decoder::Options options,
                                   std::size_t maximumBytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Error("the model folder " + folder + " cannot be read");
    const JsonDocument config = JsonDocument::fromFile((fs::path(folder) / "config.json").string(), 16u << 20);
    const JsonValue root = config.root();
    if (!root.isObject())
        throw Error("config.json is not an object");
    const ModelFamily &family = familyFor(root);
    auto model = std::unique_ptr<Model>(new Model);
    model->m_weights = WeightStore::open(folder);
    if (model->m_weights->mappedBytes() > maximumBytes)
        throw MemoryError("the model's weights (" + std::to_string(model->m_weights->mappedBytes())
                    + " bytes) exceed the memory the runtime may use (" + std::to_string(maximumBytes) + " bytes)");
    DecoderLayout spec = family.build(root, *model->m_weights);
    const double workingSet = double(model->m_weights->mappedBytes()) + decoderWorkingSet(spec, pool.size(), options);
    if (workingSet > double(maximumBytes))
        throw MemoryError("the model's weights and working buffers (about "
                    + std::to_string(std::uint64_t(std::min(workingSet, 1.8e19)))
                    + " bytes) exceed the memory the runtime may use (" + std::to_string(maximumBytes) + " bytes)");
    // Each matrix's mapped pages go as soon as its tiles hold it, so the process never keeps much
    // more than one copy of the weights.
    model->m_tiles = WeightTiles::build(Decoder::integerMatrices(spec, options), pool, options.kernelTable().splitCodes,
                                        [&](const WeightMatrix &m) {
                                            model->m_weights->handBack(m.data, std::size_t(m.rows) * m.rowBytes);
                                        });
    model->m_decoder = std::make_unique<Decoder>(std::move(spec), pool, options);
    return model;
}

std::size_t Model::memoryBytes() const
{
    return m_weights->mappedBytes() + m_decoder->scratchBytes();
}

} // namespace lm
