// Built with -mavxvnni besides the AVX2 flags, reached only after a run-time CPU check: the AVX2
// table with its integer dot products in one instruction (vpdpbusd on 256 bits).
#include "LanguageModel/Kernels.h"

#include <immintrin.h>

#include <cstring>

namespace lm {

const KernelTable *avx2KernelTable(); // KernelsAvx2.cpp

namespace {

#define LM_DOT_U8S8(acc, u, s) _mm256_dpbusd_avx_epi32(acc, u, s)
#include "LanguageModel/KernelsInt8.inc"
#undef LM_DOT_PAIR
#undef LM_DOT_U8S8

} // namespace

const KernelTable *avxVnniKernelTable()
{
    static const KernelTable table = [] {
        KernelTable t = *avx2KernelTable();
        t.name = "avx-vnni";
        t.matvecInt8 = matvecInt8Kernel;
        t.gemmInt8 = gemmInt8Kernel;
        return t;
    }();
    return &table;
}

} // namespace lm
