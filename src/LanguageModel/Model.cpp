#include "LanguageModel/Model.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/ModelFamily.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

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

std::size_t roundUp(std::size_t n)
{
    return (n + 63) / 64 * 64;
}

/** The rows of a float matrix that is quantised at load, as the folder stores them. */
struct FloatSource
{
    const void *data;
    DType dtype;
    std::size_t rowBytes;
};

/** What a load works out before it allocates anything. */
struct Prepared
{
    std::unique_ptr<WeightStore> weights;
    DecoderLayout spec;
    /** Float matrices quantised at load, by the address of their rows in the file. */
    std::map<const void *, FloatSource> quantizeAtLoad;
    std::vector<WeightMatrix *> integer;
    std::size_t tileBytes = 0;
    std::size_t copyBytes = 0;
    /** The largest matrix's codes between its quantisation and its copy into tiles. */
    std::size_t transientBytes = 0;
    ModelPlan plan;
};

/** Every matrix of the layout, the embedding last. */
std::vector<WeightMatrix *> allMatrices(DecoderLayout &s)
{
    std::vector<WeightMatrix *> list;
    for (LayerWeights &layer : s.layers) {
        for (WeightMatrix *m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            list.push_back(m);
    }
    list.push_back(&s.output);
    list.push_back(&s.embedding);
    return list;
}

/** The matrices by the rows they read (tied matrices share them), in layout order. */
std::vector<std::pair<const void *, std::vector<WeightMatrix *>>> byRows(DecoderLayout &s)
{
    std::vector<std::pair<const void *, std::vector<WeightMatrix *>>> groups;
    std::map<const void *, std::size_t> index;
    for (WeightMatrix *m : allMatrices(s)) {
        const auto [it, added] = index.emplace(m->data, groups.size());
        if (added)
            groups.push_back({m->data, {}});
        groups[it->second].second.push_back(m);
    }
    return groups;
}

std::string storedAs(DecoderLayout &s)
{
    std::set<int, std::greater<>> bits;
    std::set<std::string> floats;
    for (auto &[rows, members] : byRows(s)) {
        const WeightMatrix &m = *members.front();
        if (m.quantized)
            bits.insert(m.bits);
        else
            floats.insert(std::string(dtypeName(m.dtype)));
    }
    std::string text;
    for (const int b : bits)
        text += (text.empty() ? "" : " / ") + std::to_string(b) + "-bit";
    for (const std::string &f : floats)
        text += (text.empty() ? "" : " / ") + f;
    return text;
}

Prepared prepare(const std::string &folder, int threads, const Decoder::Options &options)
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
    Prepared p;
    p.weights = WeightStore::open(folder);
    p.spec = family.build(root, *p.weights);
    DecoderLayout &spec = p.spec;
    p.plan.family = spec.family;
    p.plan.weightFiles = p.weights->fileNames();
    p.plan.storedAs = storedAs(spec);
    for (auto &[rows, members] : byRows(spec))
        p.plan.parameters += int64_t(members.front()->rows) * members.front()->cols;
    p.plan.parameters += int64_t(spec.finalNorm.size());
    for (const LayerWeights &layer : spec.layers)
        p.plan.parameters += int64_t(layer.attentionNorm.size() + layer.mlpNorm.size());

    // Float matrices the integer kernels could multiply are quantised to 6 bits as they are read:
    // a float model then runs at the speed of a quantised one (the float kernels read two to four
    // times the bytes per weight). The embedding's own lookup, when untied, stays in floats.
    if (options.quantizeFloatWeights && options.integerDot && options.kernelTable().matvecInt8) {
        std::vector<WeightMatrix *> linear = allMatrices(spec);
        linear.pop_back();
        for (WeightMatrix *m : linear) {
            if (m->quantized || m->cols % activationBlock != 0)
                continue;
            p.quantizeAtLoad.emplace(m->data, FloatSource{m->data, m->dtype, m->rowBytes});
            m->quantized = true;
            m->bits = 6;
            m->groupSize = m->cols % 64 == 0 ? 64 : 32;
            m->groupsPerRow = m->cols / m->groupSize;
            m->dtype = DType::BF16;
            m->rowBytes = std::size_t(m->cols) * 6 / 8;
            p.transientBytes = std::max(p.transientBytes, std::size_t(m->rows) * m->rowBytes);
        }
        if (p.quantizeAtLoad.count(spec.embedding.data))
            spec.embedding = spec.output;
        p.plan.quantizesAtLoad = !p.quantizeAtLoad.empty();
    }
    p.integer = Decoder::integerMatrices(spec, options);
    p.tileBytes = WeightTiles::plannedBytes(p.integer);
    std::set<const void *> tiled;
    for (const WeightMatrix *m : p.integer)
        tiled.insert(m->data);
    for (auto &[rows, members] : byRows(spec)) {
        const WeightMatrix &m = *members.front();
        if (m.quantized)
            p.copyBytes += 2 * roundUp(std::size_t(m.rows) * std::size_t(m.groupsPerRow) * dtypeSize(m.dtype));
        if (!tiled.count(rows))
            p.copyBytes += roundUp(std::size_t(m.rows) * m.rowBytes);
    }
    p.plan.weightBytes = p.tileBytes + p.copyBytes;
    const double peak = double(p.plan.weightBytes) + double(p.transientBytes) + decoderWorkingSet(spec, threads, options);
    p.plan.peakBytes = std::size_t(std::min(peak, 1.8e19));
    return p;
}

} // namespace

void quantizeRowsSixBit(const void *source, DType dtype, int rows, int cols, int groupSize, uint8_t *codes,
                        uint16_t *scales, uint16_t *biases, ThreadPool &pool)
{
    const std::size_t rowBytes = std::size_t(cols) * 6 / 8, sourceRow = std::size_t(cols) * dtypeSize(dtype);
    const std::size_t groups = std::size_t(cols / groupSize);
    pool.parallelFor(rows, [&](int begin, int end, int) {
        std::vector<float> values(static_cast<std::size_t>(cols));
        for (int r = begin; r < end; ++r) {
            const auto *in = static_cast<const uint8_t *>(source) + std::size_t(r) * sourceRow;
            // The row as floats once, in a loop of one type: the conversion is most of the work.
            if (dtype == DType::F32) {
                std::memcpy(values.data(), in, sourceRow);
            } else {
                const bool half = dtype == DType::F16;
                for (int j = 0; j < cols; ++j) {
                    uint16_t h;
                    std::memcpy(&h, in + 2 * std::size_t(j), 2);
                    values[std::size_t(j)] = half ? halfToFloat(h) : bf16ToFloat(h);
                }
            }
            quantizeRowSixBit(values.data(), cols, groupSize, codes + std::size_t(r) * rowBytes,
                              scales + std::size_t(r) * groups, biases + std::size_t(r) * groups);
        }
    }, 8);
}

ModelPlan Model::plan(const std::string &folder, int threads, const Decoder::Options &options)
{
    return prepare(folder, threads, options).plan;
}

std::unique_ptr<Model> Model::load(const std::string &folder, ThreadPool &pool, Decoder::Options options,
                                   std::size_t maximumBytes)
{
    Prepared p = prepare(folder, pool.size(), options);
    if (p.plan.peakBytes > maximumBytes)
        throw MemoryError("the model's weights and working buffers (about " + std::to_string(p.plan.peakBytes)
                    + " bytes) exceed the memory the runtime may use (" + std::to_string(maximumBytes) + " bytes)");
    auto model = std::unique_ptr<Model>(new Model);
    model->m_plan = p.plan;
    model->m_copyBytes = p.copyBytes;
    model->m_copies.reset(new uint8_t[std::max<std::size_t>(p.copyBytes, 1)]);

    // What a later step reads beside the tiles (scales, biases, the rows of matrices without
    // tiles) is copied out of the files here, so that nothing reads them once the load is over.
    std::set<const void *> tiled;
    for (const WeightMatrix *m : p.integer)
        tiled.insert(m->data);
    const auto groups = byRows(p.spec);
    std::size_t offset = 0;
    for (const auto &[rows, members] : groups) {
        const WeightMatrix &m = *members.front();
        const bool atLoad = p.quantizeAtLoad.count(rows) != 0;
        const void *scales = nullptr, *biases = nullptr, *data = m.data;
        if (m.quantized) {
            const std::size_t n = std::size_t(m.rows) * std::size_t(m.groupsPerRow) * dtypeSize(m.dtype);
            uint8_t *s = model->m_copies.get() + offset;
            uint8_t *b = s + roundUp(n);
            if (!atLoad) {
                std::memcpy(s, m.scales, n);
                std::memcpy(b, m.biases, n);
            }
            scales = s;
            biases = b;
            offset += 2 * roundUp(n);
        }
        if (!tiled.count(rows)) {
            const std::size_t n = std::size_t(m.rows) * m.rowBytes;
            std::memcpy(model->m_copies.get() + offset, m.data, n);
            data = model->m_copies.get() + offset;
            offset += roundUp(n);
        }
        for (WeightMatrix *member : members) {
            member->scales = scales;
            member->biases = biases;
            member->data = data;
        }
    }

    std::vector<uint8_t> codes(p.transientBytes);
    std::optional<FloatSource> quantized;
    const WeightStore &weights = *p.weights;
    // Each matrix's pages go from the process as soon as its tiles hold it, so the load never
    // keeps much more than one copy of the weights.
    model->m_tiles = WeightTiles::build(
        p.integer, pool, options.kernelTable().splitCodes,
        [&](const WeightMatrix &m) {
            if (quantized)
                weights.handBack(quantized->data, std::size_t(m.rows) * quantized->rowBytes);
            else
                weights.handBack(m.data, std::size_t(m.rows) * m.rowBytes);
        },
        [&](WeightMatrix &m) {
            quantized.reset();
            const auto found = p.quantizeAtLoad.find(m.data);
            if (found == p.quantizeAtLoad.end())
                return;
            quantized = found->second;
            quantizeRowsSixBit(found->second.data, found->second.dtype, m.rows, m.cols, m.groupSize, codes.data(),
                               static_cast<uint16_t *>(const_cast<void *>(m.scales)),
                               static_cast<uint16_t *>(const_cast<void *>(m.biases)), pool);
            m.data = codes.data();
        });
    for (const auto &[rows, members] : groups) {
        const auto source = std::find_if(members.begin(), members.end(), [](const WeightMatrix *m) { return m->tiles; });
        if (source == members.end())
            continue;
        // Tied matrices read the tiles their first reader got; the file's rows are no longer there.
        for (WeightMatrix *member : members) {
            member->tiles = (*source)->tiles;
            member->tileCodes = (*source)->tileCodes;
            member->data = nullptr;
        }
    }
    model->m_decoder = std::make_unique<Decoder>(std::move(p.spec), pool, options);
    return model;
}

std::size_t Model::memoryBytes() const
{
    return m_tiles.bytes() + m_copyBytes + m_decoder->scratchBytes();
}

} // namespace lm
