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
#undef LM_DOT_U8S8
#undef LM_UNPACK_SIX

} // namespace

const KernelTable *avx512VbmiKernelTable()
{
    static const KernelTable table = [] {
        KernelTable t = *avx2KernelTable();
        t.name = "avx512-vbmi";
        t.matvecInt8 = matvecInt8Kernel;
        t.gemmInt8 = gemmInt8Kernel;
        return t;
    }();
    return &table;
}

} // namespace lm
