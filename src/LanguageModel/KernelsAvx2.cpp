// Built with -mavx2 -mfma -mf16c and reached only after a run-time CPU check. Everything here is
// file-local: an inline function shared with other files could be merged into the portable
// build with AVX2 instructions in it.
#include "LanguageModel/Kernels.h"

#include <immintrin.h>

#include <cstring>

namespace lm {

namespace {

inline int smaller(int a, int b)
{
    return a < b ? a : b;
}

inline float scalarAt(const void *data, DType type, std::size_t i)
{
    uint16_t h;
    switch (type) {
    case DType::F16:
        std::memcpy(&h, static_cast<const uint8_t *>(data) + 2 * i, 2);
        return _cvtsh_ss(h);
    case DType::BF16: {
        std::memcpy(&h, static_cast<const uint8_t *>(data) + 2 * i, 2);
        const uint32_t bits = uint32_t(h) << 16;
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    default: {
        float f;
        std::memcpy(&f, static_cast<const uint8_t *>(data) + 4 * i, 4);
        return f;
    }
    }
}

inline float hsum(__m256 v)
{
    __m128 s = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    s = _mm_add_ss(s, _mm_movehdup_ps(s));
    return _mm_cvtss_f32(s);
}

inline __m256 load8(const uint8_t *p, DType type)
{
    switch (type) {
    case DType::F16:
        return _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    case DType::BF16:
        return _mm256_castsi256_ps(
            _mm256_slli_epi32(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))), 16));
    default:
        return _mm256_loadu_ps(reinterpret_cast<const float *>(p));
    }
}

inline uint32_t scalarCode(const uint8_t *row, std::size_t rowBytes, int j, int bits)
{
    const std::size_t bit = std::size_t(j) * std::size_t(bits);
    const std::size_t byte = bit >> 3;
    uint32_t v = row[byte];
    if (byte + 1 < rowBytes)
        v |= uint32_t(row[byte + 1]) << 8;
    return (v >> (bit & 7)) & ((1u << bits) - 1);
}

/** Decodes 8 or 16 codes starting at value j (a multiple of the chunk) into floats. */
struct Decoder
{
    __m256i shifts4 = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
    __m256i mask4 = _mm256_set1_epi32(15);
    __m256i shifts6 = _mm256_setr_epi32(0, 6, 4, 2, 0, 6, 4, 2);
    __m256i mask6 = _mm256_set1_epi32(63);
    __m256i pickLow = _mm256_setr_epi8(0, 1, -1, -1, 0, 1, -1, -1, 1, 2, -1, -1, 2, 3, -1, -1,
                                       3, 4, -1, -1, 3, 4, -1, -1, 4, 5, -1, -1, 5, 6, -1, -1);
    __m256i pickHigh = _mm256_setr_epi8(6, 7, -1, -1, 6, 7, -1, -1, 7, 8, -1, -1, 8, 9, -1, -1,
                                        9, 10, -1, -1, 9, 10, -1, -1, 10, 11, -1, -1, 11, 12, -1, -1);

    __m256 four(const uint8_t *row, int j) const
    {
        const __m256i word = _mm256_castps_si256(_mm256_broadcast_ss(reinterpret_cast<const float *>(row + j / 2)));
        return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srlv_epi32(word, shifts4), mask4));
    }
    __m256 eight(const uint8_t *row, int j) const
    {
        return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + j))));
    }
    /** 16 codes from the 12 bytes at p; reads 16 bytes, so the caller knows the last 4 exist. */
    void sixAt(const uint8_t *p, __m256 &low, __m256 &high) const
    {
        const __m256i both = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        low = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srlv_epi32(_mm256_shuffle_epi8(both, pickLow), shifts6), mask6));
        high = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srlv_epi32(_mm256_shuffle_epi8(both, pickHigh), shifts6), mask6));
    }
    void six(const uint8_t *row, std::size_t rowBytes, int j, __m256 &low, __m256 &high) const
    {
        const std::size_t offset = std::size_t(j) * 3 / 4;
        __m128i packed;
        if (offset + 16 <= rowBytes) {
            packed = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + offset));
        } else {
            alignas(16) uint8_t buffer[16] = {};
            std::memcpy(buffer, row + offset, 12);
            packed = _mm_load_si128(reinterpret_cast<const __m128i *>(buffer));
        }
        const __m256i both = _mm256_broadcastsi128_si256(packed);
        low = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srlv_epi32(_mm256_shuffle_epi8(both, pickLow), shifts6), mask6));
        high = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srlv_epi32(_mm256_shuffle_epi8(both, pickHigh), shifts6), mask6));
    }
};

bool fastPath(const WeightMatrix &m)
{
    return (m.bits == 4 || m.bits == 6 || m.bits == 8) && m.groupSize % 16 == 0;
}

float quantRowDot(const Decoder &d, const WeightMatrix &m, int r, const float *x, const float *sums)
{
    const uint8_t *row = static_cast<const uint8_t *>(m.data) + std::size_t(r) * m.rowBytes;
    const std::size_t groupBase = std::size_t(r) * std::size_t(m.groupsPerRow);
    __m256 total = _mm256_setzero_ps();
    float tail = 0;
    for (int g = 0; g < m.groupsPerRow; ++g) {
        const int j0 = g * m.groupSize;
        const int j1 = smaller(m.cols, j0 + m.groupSize);
        const int full = j0 + ((j1 - j0) & ~15);
        __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps(), a2 = _mm256_setzero_ps(), a3 = _mm256_setzero_ps();
        int j = j0;
        // Four accumulators: a group's chain of dependent FMAs would otherwise bound the loop.
        if (m.bits == 4) {
            for (; j + 32 <= full; j += 32) {
                a0 = _mm256_fmadd_ps(d.four(row, j), _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(d.four(row, j + 8), _mm256_loadu_ps(x + j + 8), a1);
                a2 = _mm256_fmadd_ps(d.four(row, j + 16), _mm256_loadu_ps(x + j + 16), a2);
                a3 = _mm256_fmadd_ps(d.four(row, j + 24), _mm256_loadu_ps(x + j + 24), a3);
            }
            for (; j < full; j += 16) {
                a0 = _mm256_fmadd_ps(d.four(row, j), _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(d.four(row, j + 8), _mm256_loadu_ps(x + j + 8), a1);
            }
        } else if (m.bits == 6) {
            // Packs whose 16-byte load stays inside the row, the usual case, skip the bounds check.
            // Two loads of 16 bytes, 12 apart, read 28 bytes from the pack's start.
            for (; j + 32 <= full && std::size_t(j) * 3 / 4 + 28 <= m.rowBytes; j += 32) {
                const uint8_t *p = row + std::size_t(j) * 3 / 4;
                __m256 v0, v1, v2, v3;
                d.sixAt(p, v0, v1);
                d.sixAt(p + 12, v2, v3);
                a0 = _mm256_fmadd_ps(v0, _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(v1, _mm256_loadu_ps(x + j + 8), a1);
                a2 = _mm256_fmadd_ps(v2, _mm256_loadu_ps(x + j + 16), a2);
                a3 = _mm256_fmadd_ps(v3, _mm256_loadu_ps(x + j + 24), a3);
            }
            for (; j + 32 <= full; j += 32) {
                __m256 v0, v1, v2, v3;
                d.six(row, m.rowBytes, j, v0, v1);
                d.six(row, m.rowBytes, j + 16, v2, v3);
                a0 = _mm256_fmadd_ps(v0, _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(v1, _mm256_loadu_ps(x + j + 8), a1);
                a2 = _mm256_fmadd_ps(v2, _mm256_loadu_ps(x + j + 16), a2);
                a3 = _mm256_fmadd_ps(v3, _mm256_loadu_ps(x + j + 24), a3);
            }
            for (; j < full; j += 16) {
                __m256 lo, hi;
                d.six(row, m.rowBytes, j, lo, hi);
                a0 = _mm256_fmadd_ps(lo, _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(hi, _mm256_loadu_ps(x + j + 8), a1);
            }
        } else {
            for (; j < full; j += 16) {
                a0 = _mm256_fmadd_ps(d.eight(row, j), _mm256_loadu_ps(x + j), a0);
                a1 = _mm256_fmadd_ps(d.eight(row, j + 8), _mm256_loadu_ps(x + j + 8), a1);
            }
        }
        const float s = scalarAt(m.scales, m.dtype, groupBase + g);
        const float b = scalarAt(m.biases, m.dtype, groupBase + g);
        float rest = 0;
        for (; j < j1; ++j)
            rest += float(scalarCode(row, m.rowBytes, j, m.bits)) * x[j];
        total = _mm256_fmadd_ps(_mm256_add_ps(_mm256_add_ps(a0, a1), _mm256_add_ps(a2, a3)), _mm256_set1_ps(s), total);
        tail += s * rest + b * sums[g];
    }
    return hsum(total) + tail;
}

float floatRowDot(const WeightMatrix &m, int r, const float *x)
{
    const std::size_t size = m.dtype == DType::F32 ? 4 : 2;
    const uint8_t *row = static_cast<const uint8_t *>(m.data) + std::size_t(r) * m.rowBytes;
    __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps();
    int j = 0;
    for (; j + 16 <= m.cols; j += 16) {
        a0 = _mm256_fmadd_ps(load8(row + j * size, m.dtype), _mm256_loadu_ps(x + j), a0);
        a1 = _mm256_fmadd_ps(load8(row + (j + 8) * size, m.dtype), _mm256_loadu_ps(x + j + 8), a1);
    }
    float rest = 0;
    for (; j < m.cols; ++j)
        rest += scalarAt(row, m.dtype, std::size_t(j)) * x[j];
    return hsum(_mm256_add_ps(a0, a1)) + rest;
}

void matvecAvx2(const WeightMatrix &m, const float *x, const float *sums, float *y, int r0, int r1)
{
    if (m.quantized && !fastPath(m)) {
        portableKernels().matvec(m, x, sums, y, r0, r1);
        return;
    }
    const Decoder d;
    for (int r = r0; r < r1; ++r)
        y[r] = m.quantized ? quantRowDot(d, m, r, x, sums) : floatRowDot(m, r, x);
}

void dequantRowsAvx2(const WeightMatrix &m, int r0, int r1, float *out)
{
    if (!m.quantized || !fastPath(m)) {
        portableKernels().dequantRows(m, r0, r1, out);
        return;
    }
    const Decoder d;
    for (int r = r0; r < r1; ++r, out += m.cols) {
        const uint8_t *row = static_cast<const uint8_t *>(m.data) + std::size_t(r) * m.rowBytes;
        const std::size_t groupBase = std::size_t(r) * std::size_t(m.groupsPerRow);
        for (int g = 0; g < m.groupsPerRow; ++g) {
            const int j0 = g * m.groupSize;
            const int j1 = smaller(m.cols, j0 + m.groupSize);
            const int full = j0 + ((j1 - j0) & ~15);
            const float s = scalarAt(m.scales, m.dtype, groupBase + g);
            const float b = scalarAt(m.biases, m.dtype, groupBase + g);
            const __m256 vs = _mm256_set1_ps(s), vb = _mm256_set1_ps(b);
            int j = j0;
            for (; j < full; j += 16) {
                __m256 lo, hi;
                if (m.bits == 4) {
                    lo = d.four(row, j);
                    hi = d.four(row, j + 8);
                } else if (m.bits == 6) {
                    d.six(row, m.rowBytes, j, lo, hi);
                } else {
                    lo = d.eight(row, j);
                    hi = d.eight(row, j + 8);
                }
                _mm256_storeu_ps(out + j, _mm256_fmadd_ps(lo, vs, vb));
                _mm256_storeu_ps(out + j + 8, _mm256_fmadd_ps(hi, vs, vb));
            }
            for (; j < j1; ++j)
                out[j] = s * float(scalarCode(row, m.rowBytes, j, m.bits)) + b;
        }
    }
}

float dotAvx2(const float *a, const float *b, int n)
{
    __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        a0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), a0);
        a1 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 8), _mm256_loadu_ps(b + i + 8), a1);
    }
    float rest = 0;
    for (; i < n; ++i)
        rest += a[i] * b[i];
    return hsum(_mm256_add_ps(a0, a1)) + rest;
}

void axpyAvx2(float a, const float *x, float *y, int n)
{
    const __m256 va = _mm256_set1_ps(a);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(y + i, _mm256_fmadd_ps(va, _mm256_loadu_ps(x + i), _mm256_loadu_ps(y + i)));
    for (; i < n; ++i)
        y[i] += a * x[i];
}

// Unsigned codes (at most 63) times signed bytes: pairs of products fit 16 bits without saturating.
#define LM_DOT_U8S8(acc, u, s) _mm256_add_epi32(acc, _mm256_madd_epi16(_mm256_maddubs_epi16(u, s), _mm256_set1_epi16(1)))
// Two steps' byte products added in 16 bits before widening: codes of at most six bits times
// activations within ±127 keep each sum of four products inside int16 (4 · 63 · 127 < 32768).
#define LM_DOT_PAIR(acc, u0, s0, u1, s1)                                                                              \
    _mm256_add_epi32(acc, _mm256_madd_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(u0, s0), _mm256_maddubs_epi16(u1, s1)), \
                                            _mm256_set1_epi16(1)))
#include "LanguageModel/KernelsInt8.inc"
#undef LM_DOT_PAIR
#undef LM_DOT_U8S8

const KernelTable avx2{"avx2",          matvecAvx2,     dequantRowsAvx2, dotAvx2, axpyAvx2, matvecInt8Kernel,
                       gemmInt8Kernel, splitCodesKernel};

} // namespace

const KernelTable *avx2KernelTable()
{
    return &avx2;
}

void quantizeActivationAvx2(const float *x, int n, int8_t *xq, float *xd, float *xs)
{
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    for (int b = 0; b < n / activationBlock; ++b) {
        const float *v = x + std::size_t(b) * activationBlock;
        __m256 part[4];
        for (int i = 0; i < 4; ++i)
            part[i] = _mm256_loadu_ps(v + 8 * i);
        __m256 largest = _mm256_max_ps(_mm256_max_ps(_mm256_and_ps(part[0], magnitude), _mm256_and_ps(part[1], magnitude)),
                                       _mm256_max_ps(_mm256_and_ps(part[2], magnitude), _mm256_and_ps(part[3], magnitude)));
        __m128 l = _mm_max_ps(_mm256_castps256_ps128(largest), _mm256_extractf128_ps(largest, 1));
        l = _mm_max_ps(l, _mm_movehl_ps(l, l));
        l = _mm_max_ss(l, _mm_movehdup_ps(l));
        // The portable loop's operations, so every code and scale is the same: d = max / 127, codes
        // rounded to nearest (even on ties, as lrintf does) from x times 1 / d.
        const float d = _mm_cvtss_f32(l) / 127.0f;
        const float inverse = d > 0 ? 1.0f / d : 0.0f;
        xd[b] = d;
        __m256i q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = _mm256_cvtps_epi32(_mm256_mul_ps(part[i], _mm256_set1_ps(inverse)));
        const __m256i total = _mm256_add_epi32(_mm256_add_epi32(q[0], q[1]), _mm256_add_epi32(q[2], q[3]));
        __m128i t = _mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
        t = _mm_add_epi32(t, _mm_shuffle_epi32(t, 0x4E));
        t = _mm_add_epi32(t, _mm_shuffle_epi32(t, 0xB1));
        xs[b] = d * float(_mm_cvtsi128_si32(t));
        // Codes lie within ±127: the saturating packs keep them, then put the lanes back in order.
        const __m256i words = _mm256_packs_epi32(q[0], q[1]), words2 = _mm256_packs_epi32(q[2], q[3]);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(words, words2),
                                                          _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(xq + std::size_t(b) * activationBlock), bytes);
    }
}

} // namespace lm
