// Built with AVX-512 VNNI, VBMI, BW and VL besides the AVX2 flags, reached only after a run-time CPU
// check: the AVX2 table with its integer dot products on 256 bits, where the 6-bit codes unpack in
// three instructions (a byte permute puts eight codes in each 64-bit lane, a multishift takes each
// code's six bits into a byte) in place of the AVX2 shuffle-and-shift sequence.
#include "LanguageModel/Kernels.h"

#include <immintrin.h>

#include <cstring>

namespace lm {

const KernelTable *avx2KernelTable(); // KernelsAvx2.cpp

namespace {

/** 32 six-bit codes from the 24 bytes at p, one per byte, in order; reads only those bytes. */
inline __m256i unpackSixVbmi(const uint8_t *p)
{
    // Two plain loads: a masked one is many times slower once the weights come from memory.
    const __m256i packed = _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + 16)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    // Lane k takes bytes 6k…6k+5: its codes 8k…8k+7 at bits 0, 6, …, 42.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 10, 11, 11, 11, 12, 13, 14, 15, 16,
                                            17, 17, 17, 18, 19, 20, 21, 22, 23, 23, 23);
    const __m256i shifts = _mm256_set1_epi64x(0x2A241E18120C0600ll);
    // The zero-masked forms with every lane kept: GCC's plain ones warn about their undefined source.
    const __mmask32 all = 0xFFFFFFFFu;
    const __m256i codes = _mm256_maskz_multishift_epi64_epi8(all, shifts, _mm256_maskz_permutexvar_epi8(all, spread, packed));
    return _mm256_and_si256(codes, _mm256_set1_epi8(0x3F));
}

#define LM_UNPACK_SIX(p) unpackSixVbmi(p)
#define LM_DOT_U8S8(acc, u, s) _mm256_dpbusd_epi32(acc, u, s)
// 32 registers: two panels of the many-token product share each broadcast of the activation.
#define LM_GEMM_PANELS 2
#include "LanguageModel/KernelsInt8.inc"
#undef LM_GEMM_PANELS
#undef LM_DOT_PAIR
#undef LM_DOT_U8S8
#undef LM_UNPACK_SIX

/**
 * The sum of the lanes. Here and below, the zero-masked forms with every lane kept: GCC 12's plain
 * ones (and its reduction) warn about their undefined source.
 */
inline float hsum512(__m512 v)
{
    const __m512 halves = _mm512_add_ps(v, _mm512_maskz_shuffle_f32x4(0xFFFF, v, v, 0x4E));
    const __m512 quarters = _mm512_add_ps(halves, _mm512_maskz_shuffle_f32x4(0xFFFF, halves, halves, 0xB1));
    __m128 s = _mm512_maskz_extractf32x4_ps(0xF, quarters, 0);
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    s = _mm_add_ss(s, _mm_movehdup_ps(s));
    return _mm_cvtss_f32(s);
}

/**
 * The 64 codes of one group at p, one per byte, in order, from a 64-byte load (tiles have room
 * after their last group): a byte permute puts each eight codes' bytes in a 64-bit lane, a
 * multishift takes each code's bits into a byte.
 */
template<int Bits>
inline __m512i unpackGroup(const uint8_t *p)
{
    const __m512i packed = _mm512_loadu_si512(p);
    __m512i spread, shifts;
    if constexpr (Bits == 6) {
        // Lane k takes bytes 6k…6k+5: its codes at bits 0, 6, …, 42.
        alignas(64) static constexpr uint8_t six[64] = {
            0,  1,  2,  3,  4,  5,  5,  5,  6,  7,  8,  9,  10, 11, 11, 11, 12, 13, 14, 15, 16, 17,
            17, 17, 18, 19, 20, 21, 22, 23, 23, 23, 24, 25, 26, 27, 28, 29, 29, 29, 30, 31, 32, 33,
            34, 35, 35, 35, 36, 37, 38, 39, 40, 41, 41, 41, 42, 43, 44, 45, 46, 47, 47, 47};
        spread = _mm512_load_si512(six);
        shifts = _mm512_set1_epi64(0x2A241E18120C0600ll);
    } else {
        // Lane k takes bytes 4k…4k+3: its codes at bits 0, 4, …, 28.
        alignas(64) static constexpr uint8_t four[64] = {
            0,  1,  2,  3,  3,  3,  3,  3,  4,  5,  6,  7,  7,  7,  7,  7,  8,  9,  10, 11, 11, 11,
            11, 11, 12, 13, 14, 15, 15, 15, 15, 15, 16, 17, 18, 19, 19, 19, 19, 19, 20, 21, 22, 23,
            23, 23, 23, 23, 24, 25, 26, 27, 27, 27, 27, 27, 28, 29, 30, 31, 31, 31, 31, 31};
        spread = _mm512_load_si512(four);
        shifts = _mm512_set1_epi64(0x1C1814100C080400ll);
    }
    const __mmask64 all = ~__mmask64(0);
    const __m512i codes = _mm512_maskz_multishift_epi64_epi8(all, shifts, _mm512_maskz_permutexvar_epi8(all, spread, packed));
    return _mm512_and_si512(codes, _mm512_set1_epi8(Bits == 6 ? 0x3F : 0x0F));
}

/**
 * `rowsInt8` on 512 bits for tiled matrices whose groups are a multiple of 64 wide: a whole group
 * of 64 codes a register, its two blocks' activation scales side by side, so each row spends one
 * conversion and one multiply-add per 64 weights instead of two of each and the group's scaling.
 * The sums are the same terms as `rowsInt8`'s, in another order.
 */
template<int Bits, int Rows>
inline void tileRowsZmm(const WeightMatrix &m, const int8_t *xq, const float *xd, const float *groupX, float *y, int r)
{
    const std::size_t stride = m.groupStride();
    constexpr std::size_t halfBytes = Bits * 64 / 8;
    const int halves = m.groupSize / 64;
    const __m512i halfLanes = _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const uint8_t *rows[Rows];
    __m512 total[Rows];
    for (int i = 0; i < Rows; ++i) {
        rows[i] = m.codes(r + i);
        total[i] = _mm512_setzero_ps();
    }
    for (int g = 0; g < m.groupsPerRow; ++g) {
        for (int i = 0; i < Rows; ++i)
            _mm_prefetch(reinterpret_cast<const char *>(rows[i] + std::size_t(g + 32) * stride), _MM_HINT_T0); // as rowsInt8
        __m512 scale[Rows];
        for (int i = 0; i < Rows; ++i)
            scale[i] = _mm512_set1_ps(scaleAt(m.scales, m.dtype, std::size_t(r + i) * std::size_t(m.groupsPerRow) + std::size_t(g)));
        for (int h = 0; h < halves; ++h) {
            const int b = (g * halves + h) * 2;
            const __m512i x = _mm512_loadu_si512(xq + std::size_t(b) * 32);
            // The two blocks' activation scales, each over its own eight lanes.
            const __m512 d = _mm512_maskz_permutexvar_ps(
                0xFFFF, halfLanes, _mm512_zextps128_ps512(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(xd + b)))));
            for (int i = 0; i < Rows; ++i) {
                const __m512i codes = unpackGroup<Bits>(rows[i] + std::size_t(g) * stride + std::size_t(h) * halfBytes);
                const __m512i dot = _mm512_dpbusd_epi32(_mm512_setzero_si512(), codes, x);
                total[i] = _mm512_fmadd_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, dot), _mm512_mul_ps(d, scale[i]), total[i]);
            }
        }
    }
    for (int i = 0; i < Rows; ++i)
        y[r + i] = hsum512(total[i]) + biasTerm(m, r + i, groupX);
}

template<int Bits>
void tileMatvecZmm(const WeightMatrix &m, const int8_t *xq, const float *xd, const float *xs, float *y, int r0, int r1)
{
    float sums[512];
    const int blocksPerGroup = m.groupSize / 32;
    for (int g = 0; g < m.groupsPerRow; ++g) {
        float sum = 0;
        for (int b = g * blocksPerGroup; b < (g + 1) * blocksPerGroup; ++b)
            sum += xs[b];
        sums[g] = sum;
    }
    int r = r0;
    for (; r < r1 && r % WeightMatrix::tileRows; ++r)
        tileRowsZmm<Bits, 1>(m, xq, xd, sums, y, r);
    for (; r + 4 <= r1; r += 4)
        tileRowsZmm<Bits, 4>(m, xq, xd, sums, y, r);
    for (; r < r1; ++r)
        tileRowsZmm<Bits, 1>(m, xq, xd, sums, y, r);
}

void matvecInt8Vbmi(const WeightMatrix &m, const int8_t *xq, const float *xd, const float *xs, float *y, int r0, int r1)
{
    // Rows read past a group's end: only tiles have room for that.
    if (!m.tiles || m.tileCodes != TileCodes::Packed || m.groupSize % 64 != 0 || m.groupsPerRow > 512) {
        matvecInt8Kernel(m, xq, xd, xs, y, r0, r1);
        return;
    }
    if (m.bits == 6)
        tileMatvecZmm<6>(m, xq, xd, xs, y, r0, r1);
    else
        tileMatvecZmm<4>(m, xq, xd, xs, y, r0, r1);
}

#include "LanguageModel/KernelsInt8Wide.inc"

} // namespace

const KernelTable *avx512VbmiKernelTable()
{
    static const KernelTable table = [] {
        KernelTable t = *avx2KernelTable();
        t.name = "avx512-vbmi";
        // Its permutes unpack the file's packing in three instructions.
        t.splitCodes = nullptr;
        t.matvecInt8 = matvecInt8Vbmi;
        t.gemmInt8 = gemmInt8WideKernel;
        return t;
    }();
    return &table;
}

} // namespace lm
