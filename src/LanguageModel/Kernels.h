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
};

[[nodiscard]] const KernelTable &portableKernels();
/** The AVX2/FMA kernels, or null when the processor lacks AVX2, FMA or F16C. */
[[nodiscard]] const KernelTable *avx2Kernels();
/** The fastest table this processor runs; LM_KERNELS=portable forces the fallback. */
[[nodiscard]] const KernelTable &bestKernels();

/** Sums of x over each group of `m` (empty work for float matrices). */
void groupSums(const WeightMatrix &m, const float *x, float *sums);

} // namespace lm
