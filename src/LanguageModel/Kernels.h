#pragma once

#include "LanguageModel/WeightMatrix.h"

namespace lm {

/**
 * The inner loops of the decoder for one instruction set. Quantised weights are decoded
 * inside the loops; nothing here allocates.
 */
struct KernelTable
{
    const char *name;
    /** y[r] = row r of `m` · x for r in [r0, r1); `groupSums[g]` is the sum of x over group g. */
    void (*matvec)(const WeightMatrix &m, const float *x, const float *groupSums, float *y, int r0, int r1);
    /** Rows [r0, r1) of `m` as floats, `m.cols` per row, into `out`. */
    void (*dequantRows)(const WeightMatrix &m, int r0, int r1, float *out);
    float (*dot)(const float *a, const float *b, int n);
    /** y += a · x */
    void (*axpy)(float a, const float *x, float *y, int n);
    /**
     * y[r] = row r of `m` · x̂ for r in [r0, r1), x̂ being x quantised once to 8 bits (`quantizeActivation`):
     * integer dot products with the packed codes. Null in tables without them; only for matrices
     * `integerDotApplies` accepts.
     */
    void (*matvecInt8)(const WeightMatrix &m, const int8_t *xq, const float *xd, const float *xs, float *y, int r0,
                       int r1) = nullptr;
    /**
     * The same for many tokens: y[t · ldy + r] = row r of `m` · x̂_t for t < `tokens`, the activations
     * quantised row by row (row t's codes at xq + t · m.cols, its block scales and sums at
     * xd, xs + t · m.cols / 32), r in [r0, r1) with r1 − r0 ≤ `gemmRows`. The rows' codes are
     * unpacked once into `scratch` (`gemmScratchBytes`) and meet every token in integer dot products.
     */
    void (*gemmInt8)(const WeightMatrix &m, const int8_t *xq, const float *xd, const float *xs, int tokens, float *y,
                     int ldy, int r0, int r1, void *scratch) = nullptr;
    /**
     * Non-null where these kernels read split tiles faster than packed ones (they read either):
     * what makes them.
     */
    SplitCodes splitCodes = nullptr;
};

/** Rows one call of `gemmInt8` takes at most. */
inline constexpr int gemmRows = 32;
/** Bytes of scratch one call of `gemmInt8` on `m` needs. */
[[nodiscard]] inline std::size_t gemmScratchBytes(const WeightMatrix &m)
{
    return std::size_t(gemmRows) * (std::size_t(m.cols) + 2 * sizeof(float) * std::size_t(m.groupsPerRow));
}

/** Values per block of a quantised activation: one scale each. */
inline constexpr int activationBlock = 32;

/**
 * x ≈ x̂ = xd[b] · xq[j] per block b of 32 values (symmetric, round to nearest), and xs[b] the sum of
 * x̂ over the block; `n` a multiple of 32. The groups' bias terms use xs, so a product is exactly
 * that of the weights with x̂: the error is the weights times x's rounding, never the larger codes'.
 */
void quantizeActivation(const float *x, int n, int8_t *xq, float *xd, float *xs);
/** The same without vector instructions: what the AVX2 form must equal to the bit. */
void quantizeActivationPortable(const float *x, int n, int8_t *xq, float *xd, float *xs);
/**
 * One row of `cols` floats as affine 6-bit codes in groups of `groupSize` (a multiple of 4): per
 * group a bfloat16 scale (the range over 63 steps) and bias (the least value), the codes chosen
 * against those rounded figures and packed bit after bit into cols · 6 / 8 bytes.
 */
void quantizeRowSixBit(const float *values, int cols, int groupSize, uint8_t *codes, uint16_t *scales,
                       uint16_t *biases);
/** 4- or 6-bit codes in groups of a multiple of 32, rows of a multiple of 32 values. */
[[nodiscard]] bool integerDotApplies(const WeightMatrix &m);

[[nodiscard]] const KernelTable &portableKernels();
/** The AVX2/FMA kernels, or null when the processor lacks AVX2, FMA or F16C. */
[[nodiscard]] const KernelTable *avx2Kernels();
/** The AVX2 table with its integer dot products in AVX-VNNI, or null without it. */
[[nodiscard]] const KernelTable *avxVnniKernels();
/** The same in AVX-512 VNNI on 256 bits, or null without AVX-512 VNNI and VL. */
[[nodiscard]] const KernelTable *avx512VnniKernels();
/** The AVX-512 VNNI table with its 6-bit codes unpacked by VBMI, or null without VBMI and BW. */
[[nodiscard]] const KernelTable *avx512VbmiKernels();
/** The first of the two this processor runs. */
[[nodiscard]] const KernelTable *vnniKernels();
/**
 * The fastest table this processor runs; LM_KERNELS=portable, LM_KERNELS=avx2 or LM_KERNELS=avx-vnni
 * forces a slower one.
 */
[[nodiscard]] const KernelTable &bestKernels();

/** Sums of x over each group of `m` (empty work for float matrices). */
void groupSums(const WeightMatrix &m, const float *x, float *sums);

} // namespace lm
