#include "LanguageModel/Decoder.h"

#include "LanguageModel/Blas.h"
#include "LanguageModel/Error.h"
#include "LanguageModel/WeightTiles.h"

#include <algorithm>
#include <cmath>

namespace lm {

KVCache::KVCache(int layers, int capacity, int kvDim, int threads)
    : m_capacity(capacity)
    , m_kvDim(kvDim)
    , m_keys(std::size_t(layers) * capacity * kvDim)
    , m_values(std::size_t(layers) * capacity * kvDim)
    , m_scores(std::size_t(threads) * attentionRows * capacity)
{
}

std::size_t KVCache::bytes() const
{
    return (m_keys.size() + m_values.size() + m_scores.size()) * sizeof(float);
}

Decoder::Decoder(DecoderLayout spec, ThreadPool &pool, Options options)
    : m_spec(std::move(spec)), m_pool(pool), m_kernels(&options.kernelTable()), m_options(options)
{
    const auto &s = m_spec;
    const std::size_t chunk = std::size_t(std::max(1, options.maxChunk));
    const int attentionDim = s.headCount * s.headDim, kvDim = s.kvHeadCount * s.headDim;
    m_maxCols = std::max({s.hiddenSize, s.intermediateSize, attentionDim});
    m_x.resize(chunk * s.hiddenSize);
    m_normed.resize(chunk * s.hiddenSize);
    m_projected.resize(chunk * s.hiddenSize);
    m_q.resize(chunk * attentionDim);
    m_attention.resize(chunk * attentionDim);
    m_k.resize(chunk * kvDim);
    m_v.resize(chunk * kvDim);
    m_gate.resize(chunk * s.intermediateSize);
    m_up.resize(chunk * s.intermediateSize);
    m_cos.resize(chunk * s.headDim / 2);
    m_sin.resize(chunk * s.headDim / 2);
    m_sums.resize(3 * std::size_t(m_maxCols));
    m_xq.resize(chunk * m_maxCols);
    m_xd.resize(chunk * (m_maxCols / activationBlock + 1));
    m_xs.resize(m_xd.size());
    m_panels.resize(std::size_t(pool.size()) * maximumPanelRows * m_maxCols);
    if (s.embedding.tiles)
        m_embeddingRow.resize(s.embedding.rowBytes);

    const int pairs = s.headDim / 2;
    m_shortInv.resize(std::size_t(pairs));
    m_longInv.resize(std::size_t(pairs));
    for (int i = 0; i < pairs; ++i) {
        double inv = 1.0 / std::pow(s.rope.theta, 2.0 * i / s.headDim);
        if (s.rope.kind == RopeSettings::Kind::Linear)
            inv /= s.rope.linearFactor;
        m_shortInv[std::size_t(i)] = m_longInv[std::size_t(i)] = float(inv);
        if (s.rope.kind == RopeSettings::Kind::LongRope) {
            m_shortInv[std::size_t(i)] = float(inv / s.rope.shortFactor[std::size_t(i)]);
            m_longInv[std::size_t(i)] = float(inv / s.rope.longFactor[std::size_t(i)]);
        }
    }
    // Our pool runs the sgemm calls side by side, one panel each.
    if (m_options.blasMinTokens > 0) {
        m_blas = &Blas::library();
        m_blas->setThreadCount(1);
    }
}

KVCache Decoder::makeCache(int capacity) const
{
    return KVCache(m_spec.layerCount, capacity, m_spec.kvHeadCount * m_spec.headDim, m_pool.size());
}

std::size_t Decoder::scratchBytes() const
{
    std::size_t n = 0;
    for (const auto *v : {&m_x, &m_normed, &m_q, &m_k, &m_v, &m_attention, &m_projected, &m_gate, &m_up, &m_cos,
                          &m_sin, &m_shortInv, &m_longInv, &m_sums, &m_panels})
        n += v->size();
    for (const auto &layer : m_spec.layers)
        n += layer.attentionNorm.size() + layer.mlpNorm.size();
    return (n + m_spec.finalNorm.size() + m_xd.size() + m_xs.size()) * sizeof(float) + m_xq.size();
}

bool Decoder::multipliesInIntegers(const Options &options, const WeightMatrix &m)
{
    return options.integerDot && options.kernelTable().matvecInt8 && integerDotApplies(m);
}

std::vector<WeightMatrix *> Decoder::integerMatrices(DecoderLayout &spec, const Options &options)
{
    std::vector<WeightMatrix *> found;
    const auto add = [&](WeightMatrix &m) {
        if (multipliesInIntegers(options, m))
            found.push_back(&m);
    };
    for (LayerWeights &layer : spec.layers) {
        for (WeightMatrix *m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            add(*m);
    }
    add(spec.output);
    return found;
}

bool Decoder::usesIntegerDot(const WeightMatrix &m) const
{
    return multipliesInIntegers(m_options, m);
}

void Decoder::linear(const WeightMatrix &m, const float *x, int tokens, float *y)
{
    const KernelTable &k = *m_kernels;
    if (tokens == 1) {
        groupSums(m, x, m_sums.data());
        if (usesIntegerDot(m)) {
            quantizeActivation(x, m.cols, m_xq.data(), m_xd.data(), m_xs.data());
            m_pool.parallelFor(m.rows, [&](int begin, int end, int) {
                k.matvecInt8(m, m_xq.data(), m_xd.data(), m_xs.data(), y, begin, end);
            }, 16);
            return;
        }
        m_pool.parallelFor(m.rows, [&](int begin, int end, int) { k.matvec(m, x, m_sums.data(), y, begin, end); }, 16);
        return;
    }
    if (k.gemmInt8 && usesIntegerDot(m)) {
        // Every token's activation quantised once, as one token's product does; the rows then meet
        // all of them in integer dot products, so a prompt multiplies exactly as its decode would.
        const int blocks = m.cols / activationBlock;
        m_pool.parallelFor(tokens, [&](int begin, int end, int) {
            for (int t = begin; t < end; ++t)
                quantizeActivation(x + std::size_t(t) * m.cols, m.cols, m_xq.data() + std::size_t(t) * m.cols,
                                   m_xd.data() + std::size_t(t) * blocks, m_xs.data() + std::size_t(t) * blocks);
        });
        const int pieces = (m.rows + gemmRows - 1) / gemmRows;
        m_pool.parallelFor(pieces, [&](int begin, int end, int member) {
            // A member's dequantisation panel (maximumPanelRows × m_maxCols floats) far exceeds gemmScratchBytes.
            void *scratch = m_panels.data() + std::size_t(member) * maximumPanelRows * m_maxCols;
            for (int p = begin; p < end; ++p)
                k.gemmInt8(m, m_xq.data(), m_xd.data(), m_xs.data(), tokens, y, m.rows, p * gemmRows,
                           std::min(m.rows, (p + 1) * gemmRows), scratch);
        });
        return;
    }
    // Large panels keep sgemm efficient and its packing of X rare; small ones keep every member busy.
    const int panelRows = std::clamp(m.rows / m_pool.size() / 16 * 16, 32, maximumPanelRows);
    const int panels = (m.rows + panelRows - 1) / panelRows;
    const bool blas = m_options.blasMinTokens > 0 && tokens >= m_options.blasMinTokens;
    m_pool.parallelFor(panels, [&](int begin, int end, int member) {
        float *panel = m_panels.data() + std::size_t(member) * maximumPanelRows * m_maxCols;
        for (int p = begin; p < end; ++p) {
            const int r0 = p * panelRows, r1 = std::min(m.rows, r0 + panelRows);
            k.dequantRows(m, r0, r1, panel);
            if (blas) {
                m_blas->sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, tokens, r1 - r0, m.cols, 1.0f, x, m.cols, panel,
                            m.cols, 0.0f, y + r0, m.rows);
                continue;
            }
            for (int t = 0; t < tokens; ++t) {
                const float *xt = x + std::size_t(t) * m.cols;
                float *yt = y + std::size_t(t) * m.rows;
                for (int r = r0; r < r1; ++r)
                    yt[r] = k.dot(panel + std::size_t(r - r0) * m.cols, xt, m.cols);
            }
        }
    });
}

void Decoder::matvecs(std::initializer_list<Product> products, const float *x)
{
    const KernelTable &k = *m_kernels;
    int total = 0, i = 0;
    bool integer = false;
    for (const Product &p : products) {
        groupSums(*p.m, x, m_sums.data() + std::size_t(i++) * m_maxCols);
        total += p.m->rows;
        integer = integer || usesIntegerDot(*p.m);
    }
    // The products share x: it is quantised once for all of them. Each product takes its own kernel:
    // a matrix in tiles has no rows left for the float kernels.
    if (integer)
        quantizeActivation(x, products.begin()->m->cols, m_xq.data(), m_xd.data(), m_xs.data());
    m_pool.parallelFor(total, [&](int begin, int end, int) {
        int offset = 0, index = 0;
        for (const Product &p : products) {
            const int lo = std::max(begin, offset), hi = std::min(end, offset + p.m->rows);
            const float *sums = m_sums.data() + std::size_t(index) * m_maxCols;
            if (lo < hi && usesIntegerDot(*p.m))
                k.matvecInt8(*p.m, m_xq.data(), m_xd.data(), m_xs.data(), p.y, lo - offset, hi - offset);
            else if (lo < hi)
                k.matvec(*p.m, x, sums, p.y, lo - offset, hi - offset);
            offset += p.m->rows;
            ++index;
        }
    }, 16);
}

void Decoder::embed(int token, float *out)
{
    const WeightMatrix &e = m_spec.embedding;
    if (!e.tiles) {
        m_kernels->dequantRows(e, token, token + 1, out);
        return;
    }
    WeightTiles::packedRow(e, token, m_embeddingRow.data());
    WeightMatrix row = e;
    row.rows = 1;
    row.tiles = nullptr;
    row.data = m_embeddingRow.data();
    const std::size_t offset = std::size_t(token) * std::size_t(e.groupsPerRow) * dtypeSize(e.dtype);
    row.scales = static_cast<const uint8_t *>(e.scales) + offset;
    row.biases = static_cast<const uint8_t *>(e.biases) + offset;
    m_kernels->dequantRows(row, 0, 1, out);
}

void Decoder::rmsNorm(const float *x, const std::vector<float> &weight, int tokens, float *out)
{
    const int h = m_spec.hiddenSize;
    // A prompt's tokens side by side on the pool; one token's norm is too short to share.
    m_pool.parallelFor(tokens, [&](int begin, int end, int) {
        for (int t = begin; t < end; ++t) {
            const float *xt = x + std::size_t(t) * h;
            float *ot = out + std::size_t(t) * h;
            double squares = 0;
            for (int i = 0; i < h; ++i)
                squares += double(xt[i]) * xt[i];
            const float inverse = float(1.0 / std::sqrt(squares / h + m_spec.rmsEps));
            for (int i = 0; i < h; ++i)
                ot[i] = xt[i] * inverse * weight[std::size_t(i)];
        }
    }, 8);
}

void Decoder::ropeTables(int start, int count, int sequenceEnd)
{
    const int pairs = m_spec.headDim / 2;
    const bool useLong = m_spec.rope.kind == RopeSettings::Kind::LongRope && sequenceEnd > m_spec.rope.originalMaxPositions;
    const std::vector<float> &inv = useLong ? m_longInv : m_shortInv;
    const float factor = m_spec.rope.attentionFactor;
    for (int t = 0; t < count; ++t) {
        const double position = start + t;
        for (int i = 0; i < pairs; ++i) {
            const double angle = position * inv[std::size_t(i)];
            m_cos[std::size_t(t) * pairs + i] = float(std::cos(angle)) * factor;
            m_sin[std::size_t(t) * pairs + i] = float(std::sin(angle)) * factor;
        }
    }
}

void Decoder::applyRope(float *v, int tokens, int heads, int stride)
{
    const int pairs = m_spec.headDim / 2;
    for (int t = 0; t < tokens; ++t) {
        const float *c = m_cos.data() + std::size_t(t) * pairs;
        const float *s = m_sin.data() + std::size_t(t) * pairs;
        for (int h = 0; h < heads; ++h) {
            float *x = v + std::size_t(t) * stride + std::size_t(h) * m_spec.headDim;
            for (int i = 0; i < pairs; ++i) {
                const float a = x[i], b = x[i + pairs];
                x[i] = a * c[i] - b * s[i];
                x[i + pairs] = b * c[i] + a * s[i];
            }
        }
    }
}

void Decoder::attention(int layer, int start, int count, KVCache &cache)
{
    const int hd = m_spec.headDim, heads = m_spec.headCount;
    const int group = heads / m_spec.kvHeadCount;
    const int attentionDim = heads * hd;
    const float scale = 1.0f / std::sqrt(float(hd));
    const KernelTable &k = *m_kernels;
    if (m_options.blasMinTokens > 0 && count >= m_options.blasMinTokens) {
        // A chunk's queries of one head meet the keys in two matrix products per block of rows (the
        // scores, then the weighted values), where one query at a time would pay a call per position.
        const int blocks = (count + KVCache::attentionRows - 1) / KVCache::attentionRows;
        const int kvDim = m_spec.kvHeadCount * hd;
        m_pool.parallelFor(heads * blocks, [&](int begin, int end, int member) {
            float *scores = cache.m_scores.data() + std::size_t(member) * KVCache::attentionRows * cache.m_capacity;
            for (int item = begin; item < end; ++item) {
                const int h = item / blocks, kvh = h / group;
                const int t0 = item % blocks * KVCache::attentionRows;
                const int rows = std::min(count - t0, KVCache::attentionRows);
                const int positions = start + t0 + rows; // the last row's keys; earlier rows mask the rest
                const float *q = m_q.data() + std::size_t(t0) * attentionDim + std::size_t(h) * hd;
                m_blas->sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, rows, positions, hd, scale, q, attentionDim,
                            cache.keys(layer, 0) + std::size_t(kvh) * hd, kvDim, 0.0f, scores, positions);
                for (int i = 0; i < rows; ++i) {
                    float *row = scores + std::size_t(i) * positions;
                    const int last = start + t0 + i;
                    const float best = *std::max_element(row, row + last + 1);
                    float total = 0;
                    for (int p = 0; p <= last; ++p) {
                        row[p] = std::exp(row[p] - best);
                        total += row[p];
                    }
                    const float inverse = 1.0f / total;
                    for (int p = 0; p <= last; ++p)
                        row[p] *= inverse;
                    std::fill(row + last + 1, row + positions, 0.0f);
                }
                m_blas->sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, rows, hd, positions, 1.0f, scores, positions,
                            cache.values(layer, 0) + std::size_t(kvh) * hd, kvDim, 0.0f,
                            m_attention.data() + std::size_t(t0) * attentionDim + std::size_t(h) * hd, attentionDim);
            }
        });
        return;
    }
    m_pool.parallelFor(count * heads, [&](int begin, int end, int member) {
        float *scores = cache.m_scores.data() + std::size_t(member) * KVCache::attentionRows * cache.m_capacity;
        for (int item = begin; item < end; ++item) {
            const int t = item / heads, h = item % heads, kvh = h / group;
            const int last = start + t;
            const float *q = m_q.data() + std::size_t(t) * attentionDim + std::size_t(h) * hd;
            float best = -INFINITY;
            for (int p = 0; p <= last; ++p) {
                scores[p] = k.dot(q, cache.keys(layer, p) + std::size_t(kvh) * hd, hd) * scale;
                best = std::max(best, scores[p]);
            }
            float total = 0;
            for (int p = 0; p <= last; ++p) {
                scores[p] = std::exp(scores[p] - best);
                total += scores[p];
            }
            float *out = m_attention.data() + std::size_t(t) * attentionDim + std::size_t(h) * hd;
            std::fill(out, out + hd, 0.0f);
            const float inverse = 1.0f / total;
            for (int p = 0; p <= last; ++p)
                k.axpy(scores[p] * inverse, cache.values(layer, p) + std::size_t(kvh) * hd, out, hd);
        }
    });
}

bool Decoder::forward(const int *tokens, int count, KVCache &cache, float *logits, bool allLogits,
                      const std::atomic<bool> *cancel)
{
    if (count <= 0)
        return true;
    if (cache.length() + count > cache.capacity())
        throw Error("the sequence exceeds the key-value cache");
    for (int i = 0; i < count; ++i) {
        if (tokens[i] < 0 || tokens[i] >= m_spec.vocabSize)
            throw Error("token " + std::to_string(tokens[i]) + " is outside the vocabulary");
    }
    const int chunk = std::max(1, m_options.maxChunk);
    for (int done = 0; done < count; done += chunk) {
        const int n = std::min(chunk, count - done);
        const bool lastChunk = done + n == count;
        float *out = allLogits ? logits + std::size_t(done) * m_spec.vocabSize : (lastChunk ? logits : nullptr);
        if (!forwardChunk(tokens + done, n, cache, out, allLogits, cancel))
            return false;
    }
    return true;
}

bool Decoder::forwardChunk(const int *tokens, int count, KVCache &cache, float *logits, bool allLogits,
                           const std::atomic<bool> *cancel)
{
    const auto &s = m_spec;
    const int h = s.hiddenSize, attentionDim = s.headCount * s.headDim, kvDim = s.kvHeadCount * s.headDim;
    const int start = cache.length();

    for (int t = 0; t < count; ++t) {
        float *xt = m_x.data() + std::size_t(t) * h;
        embed(tokens[t], xt);
        for (int i = 0; i < h; ++i)
            xt[i] *= s.embeddingScale;
    }
    ropeTables(start, count, start + count);

    for (int l = 0; l < s.layerCount; ++l) {
        // A layer of a long chunk is the longest stretch without a check: a cancel answers within one.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const LayerWeights &layer = s.layers[std::size_t(l)];
        rmsNorm(m_x.data(), layer.attentionNorm, count, m_normed.data());
        if (count == 1) {
            matvecs({{&layer.q, m_q.data()}, {&layer.k, m_k.data()}, {&layer.v, m_v.data()}}, m_normed.data());
        } else {
            linear(layer.q, m_normed.data(), count, m_q.data());
            linear(layer.k, m_normed.data(), count, m_k.data());
            linear(layer.v, m_normed.data(), count, m_v.data());
        }
        applyRope(m_q.data(), count, s.headCount, attentionDim);
        applyRope(m_k.data(), count, s.kvHeadCount, kvDim);
        for (int t = 0; t < count; ++t) {
            std::copy_n(m_k.data() + std::size_t(t) * kvDim, kvDim, cache.keys(l, start + t));
            std::copy_n(m_v.data() + std::size_t(t) * kvDim, kvDim, cache.values(l, start + t));
        }
        attention(l, start, count, cache);
        linear(layer.o, m_attention.data(), count, m_projected.data());
        for (std::size_t i = 0; i < std::size_t(count) * h; ++i)
            m_x[i] += s.residualScale * m_projected[i];

        rmsNorm(m_x.data(), layer.mlpNorm, count, m_normed.data());
        if (count == 1) {
            matvecs({{&layer.gate, m_gate.data()}, {&layer.up, m_up.data()}}, m_normed.data());
        } else {
            linear(layer.gate, m_normed.data(), count, m_gate.data());
            linear(layer.up, m_normed.data(), count, m_up.data());
        }
        m_pool.parallelFor(count, [&](int begin, int end, int) {
            for (std::size_t i = std::size_t(begin) * s.intermediateSize; i < std::size_t(end) * s.intermediateSize; ++i) {
                const float g = m_gate[i];
                m_gate[i] = g / (1.0f + std::exp(-g)) * m_up[i];
            }
        }, 2);
        linear(layer.down, m_gate.data(), count, m_projected.data());
        for (std::size_t i = 0; i < std::size_t(count) * h; ++i)
            m_x[i] += s.residualScale * m_projected[i];
    }
    cache.m_length = start + count;

    if (!logits)
        return true;
    const int first = allLogits ? 0 : count - 1;
    const int rows = count - first;
    rmsNorm(m_x.data() + std::size_t(first) * h, s.finalNorm, rows, m_normed.data());
    for (std::size_t i = 0; i < std::size_t(rows) * h; ++i)
        m_normed[i] *= s.logitScale;
    if (rows == 1) {
        linear(s.output, m_normed.data(), 1, logits);
    } else {
        for (int t = 0; t < rows; ++t)
            linear(s.output, m_normed.data() + std::size_t(t) * h, 1, logits + std::size_t(t) * s.vocabSize);
    }
    return true;
}

} // namespace lm
