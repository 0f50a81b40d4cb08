#pragma once

#include <cblas.h>

namespace lm {

/**
 * The two OpenBLAS entries the decoder multiplies with, taken from the library opened at the first
 * call. Linked into the program, OpenBLAS would start its worker threads with every process and
 * let them spin beside its start-up, though most runs never load a model.
 */
struct Blas
{
    decltype(&cblas_sgemm) sgemm = nullptr;
    decltype(&openblas_set_num_threads) setThreadCount = nullptr;

    /** The library, opened once (safe from any thread); throws `Error` when it cannot be opened. */
    [[nodiscard]] static const Blas &library();
};

} // namespace lm
