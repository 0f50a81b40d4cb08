// Built with -mavx512vnni -mavx512vl besides the AVX2 flags, reached only after a run-time CPU check: the AVX2
// table with its integer dot products in one instruction (vpdpbusd of AVX-512 VNNI on 256 bits, for processors
// without AVX-VNNI), and a prompt's products on 512 bits.
#include "LanguageModel/Kernels.h"

#include <immintrin.h>

#include <cstring>

namespace lm {

const KernelTable *avx2KernelTable(); // KernelsAvx2.cpp

namespace {

#define LM_DOT_U8S8(acc, u, s) _mm256_dpbusd_epi32(acc, u, s)
// 32 registers: two panels of the many-token product share each broadcast of the activation.
#define LM_GEMM_PANELS 2
#include "LanguageModel/KernelsInt8.inc"
#include "LanguageModel/KernelsInt8Wide.inc"
#undef LM_GEMM_PANELS
#undef LM_DOT_PAIR
#undef LM_DOT_U8S8

} // namespace

const KernelTable *avx512VnniKernelTable()
{
    static const KernelTable table = [] {
        KernelTable t = *avx2KernelTable();
        t.name = "avx512-vnni";
        t.matvecInt8 = matvecInt8Kernel;
        t.gemmInt8 = gemmInt8WideKernel;
        return t;
    }();
    return &table;
}

} // namespace lm
