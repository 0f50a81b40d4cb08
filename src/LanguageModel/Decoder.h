#pragma once

#include <atomic>
#include "LanguageModel/DecoderLayout.h"
#include "LanguageModel/Kernels.h"
#include "LanguageModel/ThreadPool.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace lm {

struct Blas;

/** Keys and values of every layer for up to `capacity` positions, allocated once per generation. */
class KVCache
{
public:
    KVCache() = default;
    KVCache(int layers, int capacity, int kvDim, int threads);

    /** Queries of one head that meet the keys in one matrix product during a chunk's attention. */
    static constexpr int attentionRows = 32;

    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] int length() const { return m_length; }
    [[nodiscard]] std::size_t bytes() const;
    void clear() { m_length = 0; }

private:
    friend class Decoder;
    float *keys(int layer, int position) { return m_keys.data() + (std::size_t(layer) * m_capacity + position) * m_kvDim; }
    float *values(int layer, int position)
    {
        return m_values.data() + (std::size_t(layer) * m_capacity + position) * m_kvDim;
    }

    int m_capacity = 0;
    int m_kvDim = 0;
    int m_length = 0;
    std::vector<float> m_keys;
    std::vector<float> m_values;
    std::vector<float> m_scores; // attentionRows rows of `capacity` per pool member
};

/**
 * The Llama-style decoder over a DecoderLayout. All buffers are sized at construction for chunks
 * of up to `maxChunk` tokens, so a forward pass allocates nothing.
 */
class Decoder
{
public:
    struct Options
    {
        const KernelTable *kernels = nullptr; // null: the best one for this processor
        // Chunks of at least this many tokens multiply through sgemm (their float products and their
        // attention); 0: never.
        int blasMinTokens = 16;
        int maxChunk = 512;
        /**
         * Products by integer dot products on an 8-bit copy of each token's activation, where the
         * kernels have them (one token's and a chunk's alike); false keeps the float kernels
         * throughout (the reference).
         */
        bool integerDot = true;
        /**
         * Float matrices that the integer kernels could multiply are quantised to 6 bits at load and
         * multiplied as the folder's own quantised ones are; false runs them on the float kernels.
         */
        bool quantizeFloatWeights = true;

        /** The kernels these options run: `kernels`, or the best for this processor. */
        [[nodiscard]] const KernelTable &kernelTable() const { return kernels ? *kernels : bestKernels(); }
    };

    Decoder(DecoderLayout spec, ThreadPool &pool, Options options);

    [[nodiscard]] const DecoderLayout &spec() const { return m_spec; }
    [[nodiscard]] const KernelTable &kernels() const { return *m_kernels; }
    [[nodiscard]] KVCache makeCache(int capacity) const;
    [[nodiscard]] std::size_t scratchBytes() const;

    /** Whether a decoder with `options` multiplies `m` in integer dot products (one token's and a chunk's). */
    [[nodiscard]] static bool multipliesInIntegers(const Options &options, const WeightMatrix &m);
    /** The matrices of `spec` that a decoder with `options` multiplies in integers. */
    [[nodiscard]] static std::vector<WeightMatrix *> integerMatrices(DecoderLayout &spec, const Options &options);

    /**
     * Runs `count` tokens after the cache's contents and appends them to it. Writes the logits
     * of the last token to `logits` (vocabSize floats), or of every token when `allLogits`.
     * With `cancel`, it is read between layers: once set, the pass stops, returns false and the
     * cache keeps only the chunks that ended before.
     */
    bool forward(const int *tokens, int count, KVCache &cache, float *logits, bool allLogits = false,
                 const std::atomic<bool> *cancel = nullptr);

    /** Y (tokens × m.rows) = X (tokens × m.cols) · mᵀ, on the pool. */
    void linear(const WeightMatrix &m, const float *x, int tokens, float *y);

    struct Product
    {
        const WeightMatrix *m;
        float *y;
    };
    /** Several matrix-vector products of one x in a single job of the pool (one wait instead of several). */
    void matvecs(std::initializer_list<Product> products, const float *x);

private:
    bool forwardChunk(const int *tokens, int count, KVCache &cache, float *logits, bool allLogits,
                      const std::atomic<bool> *cancel);
    /** Token `token`'s embedding row as floats, read from the tiles where the embedding is tied into them. */
    void embed(int token, float *out);
    void rmsNorm(const float *x, const std::vector<float> &weight, int tokens, float *out);
    void ropeTables(int start, int count, int sequenceEnd);
    void applyRope(float *v, int tokens, int heads, int stride);
    void attention(int layer, int start, int count, KVCache &cache);
    [[nodiscard]] bool usesIntegerDot(const WeightMatrix &m) const;

    DecoderLayout m_spec;
    ThreadPool &m_pool;
    const KernelTable *m_kernels;
    Options m_options;
    const Blas *m_blas = nullptr; // set when chunks multiply through sgemm
    int m_maxCols = 0;
    static constexpr int maximumPanelRows = 256;

    std::vector<float> m_x, m_normed, m_q, m_k, m_v, m_attention, m_projected, m_gate, m_up;
    std::vector<float> m_cos, m_sin, m_shortInv, m_longInv;
    std::vector<float> m_sums;
    std::vector<int8_t> m_xq; // the activations of a chunk's tokens in 8 bits
    std::vector<float> m_xd, m_xs; // their scale and sum per block
    std::vector<float> m_panels; // maximumPanelRows × m_maxCols per pool member
    std::vector<uint8_t> m_embeddingRow; // one row of the embedding's codes, gathered from its tiles
};

} // namespace lm
