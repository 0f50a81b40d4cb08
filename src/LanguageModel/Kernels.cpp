#include "LanguageModel/Kernels.h"

#include <algorithm>
#include <cmath>
#include <cpuid.h>
#include <cstdlib>
#include <cstring>

namespace lm {

const KernelTable *avx2KernelTable(); // KernelsAvx2.cpp
const KernelTable *avxVnniKernelTable(); // KernelsVnni.cpp
const KernelTable *avx512VnniKernelTable(); // KernelsVnni512.cpp
const KernelTable *avx512VbmiKernelTable(); // KernelsVbmi.cpp
void quantizeActivationAvx2(const float *x, int n, int8_t *xq, float *xd, float *xs); // KernelsAvx2.cpp

namespace {

inline uint32_t code(const uint8_t *row, std::size_t rowBytes, int j, int bits)
{
    const std::size_t bit = std::size_t(j) * std::size_t(bits);
    const std::size_t byte = bit >> 3;
    uint32_t v = row[byte];
    if (byte + 1 < rowBytes)
        v |= uint32_t(row[byte + 1]) << 8;
    return (v >> (bit & 7)) & ((1u << bits) - 1);
}

float floatRowDot(const WeightMatrix &m, int r, const float *x)
{
    const uint8_t *row = m.row(r);
    float acc = 0;
    for (int j = 0; j < m.cols; ++j)
        acc += loadFloat(row, m.dtype, std::size_t(j)) * x[j];
    return acc;
}

void matvecPortable(const WeightMatrix &m, const float *x, const float *sums, float *y, int r0, int r1)
{
    for (int r = r0; r < r1; ++r) {
        if (!m.quantized) {
            y[r] = floatRowDot(m, r, x);
            continue;
        }
        const uint8_t *row = m.row(r);
        float total = 0;
        for (int g = 0; g < m.groupsPerRow; ++g) {
            const int j0 = g * m.groupSize;
            const int j1 = std::min(m.cols, j0 + m.groupSize);
            float acc = 0;
            if (m.bits == 4 && (j0 & 7) == 0) {
                int j = j0;
                for (; j + 8 <= j1; j += 8) {
                    uint32_t w;
                    std::memcpy(&w, row + j / 2, 4);
                    for (int k = 0; k < 8; ++k)
                        acc += float((w >> (4 * k)) & 15) * x[j + k];
                }
                for (; j < j1; ++j)
                    acc += float(code(row, m.rowBytes, j, 4)) * x[j];
            } else if (m.bits == 6 && (j0 & 3) == 0) {
                int j = j0;
                for (; j + 4 <= j1; j += 4) {
                    const uint8_t *p = row + std::size_t(j) * 3 / 4;
                    const uint32_t t = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
                    acc += float(t & 63) * x[j] + float((t >> 6) & 63) * x[j + 1] + float((t >> 12) & 63) * x[j + 2]
                           + float(t >> 18) * x[j + 3];
                }
                for (; j < j1; ++j)
                    acc += float(code(row, m.rowBytes, j, 6)) * x[j];
            } else if (m.bits == 8) {
                for (int j = j0; j < j1; ++j)
                    acc += float(row[j]) * x[j];
            } else {
                for (int j = j0; j < j1; ++j)
                    acc += float(code(row, m.rowBytes, j, m.bits)) * x[j];
            }
            total += m.scale(r, g) * acc + m.bias(r, g) * sums[g];
        }
        y[r] = total;
    }
}

void dequantRowsPortable(const WeightMatrix &m, int r0, int r1, float *out)
{
    for (int r = r0; r < r1; ++r, out += m.cols) {
        const uint8_t *row = m.row(r);
        if (!m.quantized) {
            for (int j = 0; j < m.cols; ++j)
                out[j] = loadFloat(row, m.dtype, std::size_t(j));
            continue;
        }
        for (int g = 0; g < m.groupsPerRow; ++g) {
            const float s = m.scale(r, g);
            const float b = m.bias(r, g);
            const int j1 = std::min(m.cols, (g + 1) * m.groupSize);
            for (int j = g * m.groupSize; j < j1; ++j)
                out[j] = s * float(code(row, m.rowBytes, j, m.bits)) + b;
        }
    }
}

float dotPortable(const float *a, const float *b, int n)
{
    float acc[4] = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k)
            acc[k] += a[i + k] * b[i + k];
    }
    float total = (acc[0] + acc[1]) + (acc[2] + acc[3]);
    for (; i < n; ++i)
        total += a[i] * b[i];
    return total;
}

void axpyPortable(float a, const float *x, float *y, int n)
{
    for (int i = 0; i < n; ++i)
        y[i] += a * x[i];
}

const KernelTable portable{"portable", matvecPortable, dequantRowsPortable, dotPortable, axpyPortable};

} // namespace

const KernelTable &portableKernels()
{
    return portable;
}

const KernelTable *avx2Kernels()
{
    static const bool supported = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        const bool f16c = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_F16C);
        return f16c && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return supported ? avx2KernelTable() : nullptr;
}

const KernelTable *avxVnniKernels()
{
    // CPUID leaf 7, sub-leaf 1: EAX bit 4 is AVX-VNNI.
    static const bool supported = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return avx2Kernels() && __get_cpuid_count(7, 1, &a, &b, &c, &d) && (a & (1u << 4));
    }();
    return supported ? avxVnniKernelTable() : nullptr;
}

const KernelTable *avx512VnniKernels()
{
    // CPUID leaf 7, sub-leaf 0: ECX bit 11 is AVX512-VNNI, EBX bit 31 AVX512-VL.
    static const bool supported = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return avx2Kernels() && __builtin_cpu_supports("avx512f") && __get_cpuid_count(7, 0, &a, &b, &c, &d)
               && (c & (1u << 11)) && (b & (1u << 31));
    }();
    return supported ? avx512VnniKernelTable() : nullptr;
}

const KernelTable *avx512VbmiKernels()
{
    // CPUID leaf 7, sub-leaf 0: ECX bit 1 is AVX512-VBMI, EBX bit 30 AVX512-BW.
    static const bool supported = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return avx512VnniKernels() && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (c & (1u << 1)) && (b & (1u << 30));
    }();
    return supported ? avx512VbmiKernelTable() : nullptr;
}

const KernelTable *vnniKernels()
{
    const KernelTable *vnni = avxVnniKernels();
    return vnni ? vnni : avx512VnniKernels();
}

const KernelTable &bestKernels()
{
    static const KernelTable *chosen = [] {
        const char *forced = std::getenv("LM_KERNELS");
        if (forced && std::strcmp(forced, "portable") == 0)
            return &portable;
        const KernelTable *fast = avx2Kernels();
        if (forced && std::strcmp(forced, "avx2") == 0 && fast)
            return fast;
        if (forced && std::strcmp(forced, "avx-vnni") == 0 && avxVnniKernels())
            return avxVnniKernels();
        if (const KernelTable *vbmi = avx512VbmiKernels())
            return vbmi;
        if (const KernelTable *vnni = vnniKernels())
            return vnni;
        return fast ? fast : &portable;
    }();
    return *chosen;
}

void quantizeActivation(const float *x, int n, int8_t *xq, float *xd, float *xs)
{
    // A prompt's tokens each quantise every product's input: the AVX2 form where it runs.
    static const bool avx2 = avx2Kernels() != nullptr;
    if (avx2)
        quantizeActivationAvx2(x, n, xq, xd, xs);
    else
        quantizeActivationPortable(x, n, xq, xd, xs);
}

void quantizeActivationPortable(const float *x, int n, int8_t *xq, float *xd, float *xs)
{
    for (int b = 0; b < n / activationBlock; ++b) {
        const float *v = x + std::size_t(b) * activationBlock;
        float largest = 0;
        for (int j = 0; j < activationBlock; ++j)
            largest = std::max(largest, std::fabs(v[j]));
        const float d = largest / 127.0f;
        const float inverse = d > 0 ? 1.0f / d : 0.0f;
        xd[b] = d;
        int sum = 0;
        for (int j = 0; j < activationBlock; ++j) {
            const int q = int(std::lrintf(v[j] * inverse));
            xq[std::size_t(b) * activationBlock + j] = int8_t(q);
            sum += q;
        }
        xs[b] = d * float(sum);
    }
}

void quantizeRowSixBit(const float *values, int cols, int groupSize, uint8_t *codes, uint16_t *scales,
                       uint16_t *biases)
{
    for (int g = 0; g < cols / groupSize; ++g) {
        const float *v = values + std::size_t(g) * groupSize;
        float low = v[0], high = v[0];
        for (int j = 1; j < groupSize; ++j) {
            low = v[j] < low ? v[j] : low;
            high = v[j] > high ? v[j] : high;
        }
        const uint16_t s16 = floatToBf16((high - low) / 63), b16 = floatToBf16(low);
        scales[g] = s16;
        biases[g] = b16;
        const float s = bf16ToFloat(s16), b = bf16ToFloat(b16);
        const float inverse = s > 0 ? 1 / s : 0.0f;
        // Four codes fill three bytes exactly; a value that is not a number becomes code 0.
        uint8_t *out = codes + std::size_t(g) * groupSize * 6 / 8;
        for (int j = 0; j < groupSize; j += 4) {
            uint32_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const float t = (v[j + k] - b) * inverse;
                const uint32_t q = t >= 63 ? 63u : t > 0 ? uint32_t(t + 0.5f) : 0u;
                word |= q << (6 * k);
            }
            out[0] = uint8_t(word);
            out[1] = uint8_t(word >> 8);
            out[2] = uint8_t(word >> 16);
            out += 3;
        }
    }
}

bool integerDotApplies(const WeightMatrix &m)
{
    return m.quantized && (m.bits == 4 || m.bits == 6) && m.groupSize > 0 && m.groupSize % activationBlock == 0
           && m.cols % activationBlock == 0 && m.cols == m.groupSize * m.groupsPerRow;
}

void groupSums(const WeightMatrix &m, const float *x, float *sums)
{
    if (!m.quantized)
        return;
    for (int g = 0; g < m.groupsPerRow; ++g) {
        const int j1 = std::min(m.cols, (g + 1) * m.groupSize);
        float s = 0;
        for (int j = g * m.groupSize; j < j1; ++j)
            s += x[j];
        sums[g] = s;
    }
}

} // namespace lm
