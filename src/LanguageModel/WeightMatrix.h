#pragma once

#include "LanguageModel/DType.h"

#include <cstddef>
#include <cstdint>

namespace lm {

/**
 * A rows × cols matrix read in place from the weights: either float (F32/F16/BF16) or
 * group-wise affine quantised (packed `bits`-bit codes with a scale and a bias per group).
 */
struct WeightMatrix
{
    int rows = 0;
    int cols = 0;
    bool quantized = false;
    DType dtype = DType::F32; // float data, or the type of scales and biases
    const void *data = nullptr; // float rows, or packed little-endian codes
    const void *scales = nullptr;
    const void *biases = nullptr;
    int bits = 0;
    int groupSize = 0;
    int groupsPerRow = 0;
    std::size_t rowBytes = 0; // bytes of one row of `data`

    [[nodiscard]] const uint8_t *row(int r) const
    {
        return static_cast<const uint8_t *>(data) + std::size_t(r) * rowBytes;
    }
    [[nodiscard]] float scale(int r, int g) const
    {
        return loadFloat(scales, dtype, std::size_t(r) * groupsPerRow + g);
    }
    [[nodiscard]] float bias(int r, int g) const
    {
        return loadFloat(biases, dtype, std::size_t(r) * groupsPerRow + g);
    }
    /** Bytes one full pass over the matrix reads. */
    [[nodiscard]] std::size_t storageBytes() const
    {
        std::size_t n = std::size_t(rows) * rowBytes;
        if (quantized)
            n += 2 * std::size_t(rows) * groupsPerRow * dtypeSize(dtype);
        return n;
    }
};

} // namespace lm
