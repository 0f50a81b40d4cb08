#pragma once

#include "LanguageModel/DType.h"

#include <cstddef>
#include <cstdint>

namespace lm {

/**
 * How tiles hold each block of 32 codes. Packed: as the file does, bit after bit. Split, for
 * kernels without byte permutes: a plane of low four bits (byte j: codes j and j + 16) and, for
 * 6-bit codes, one of the top two bits (byte j: codes j, j + 8, j + 16 and j + 24), which shifts
 * and masks take apart in a few instructions.
 */
enum class TileCodes : uint8_t { Packed, Split };
/** Turns `blocks` blocks of 32 `bits`-bit codes from the file's packing into the split layout. */
using SplitCodes = void (*)(const uint8_t *packed, int bits, int blocks, uint8_t *split);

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
    /**
     * The codes again, laid out for the integer kernels (`tileWeights`): rows in tiles of
     * `tileRows`, each tile group by group, the tile's rows side by side in every group, so that a
     * pass over the matrix reads one stream instead of one per row. Null: only `data`.
     */
    const uint8_t *tiles = nullptr;
    TileCodes tileCodes = TileCodes::Packed;
    static constexpr int tileRows = 4;

    /** Whether the integer kernels read this matrix's codes from split tiles. */
    [[nodiscard]] bool splitTiles() const { return tiles && tileCodes == TileCodes::Split; }

    [[nodiscard]] const uint8_t *row(int r) const
    {
        return static_cast<const uint8_t *>(data) + std::size_t(r) * rowBytes;
    }
    /** Bytes of one group's codes in one row. */
    [[nodiscard]] std::size_t groupBytes() const { return std::size_t(groupSize) * std::size_t(bits) / 8; }
    /** Where row r's codes start for the integer kernels: its first group, in `tiles` where there are tiles. */
    [[nodiscard]] const uint8_t *codes(int r) const
    {
        if (!tiles)
            return row(r);
        return tiles + std::size_t(r / tileRows) * tileRows * rowBytes + std::size_t(r % tileRows) * groupBytes();
    }
    /** Bytes from one group of a row's codes to its next, in the layout `codes` reads. */
    [[nodiscard]] std::size_t groupStride() const { return tiles ? tileRows * groupBytes() : groupBytes(); }
    /** Bytes of `tiles` for this matrix: whole tiles, the last one padded with zero rows. */
    [[nodiscard]] std::size_t tiledBytes() const
    {
        return std::size_t((rows + tileRows - 1) / tileRows) * tileRows * rowBytes;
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
