#include "LanguageModel/WeightTiles.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/ThreadPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

namespace lm {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}

void copyTiles(const WeightMatrix &m, uint8_t *out, SplitCodes split, ThreadPool &pool)
{
    const int tiles = (m.rows + WeightMatrix::tileRows - 1) / WeightMatrix::tileRows;
    const std::size_t groupBytes = m.groupBytes();
    const std::size_t tileBytes = std::size_t(WeightMatrix::tileRows) * m.rowBytes;
    pool.parallelFor(tiles, [&](int begin, int end, int) {
        for (int t = begin; t < end; ++t) {
            uint8_t *tile = out + std::size_t(t) * tileBytes;
            // Rows past the last one stay zero: the mapping is fresh.
            for (int i = 0; i < WeightMatrix::tileRows && t * WeightMatrix::tileRows + i < m.rows; ++i) {
                const uint8_t *row = m.row(t * WeightMatrix::tileRows + i);
                for (int g = 0; g < m.groupsPerRow; ++g) {
                    uint8_t *to = tile + (std::size_t(g) * WeightMatrix::tileRows + std::size_t(i)) * groupBytes;
                    const uint8_t *from = row + std::size_t(g) * groupBytes;
                    if (split)
                        split(from, m.bits, m.groupSize / 32, to);
                    else
                        std::memcpy(to, from, groupBytes);
                }
            }
        }
    }, 16);
}

} // namespace

void WeightTiles::packedRow(const WeightMatrix &m, int r, uint8_t *out)
{
    const std::size_t groupBytes = m.groupBytes();
    const uint8_t *from = m.codes(r);
    for (int g = 0; g < m.groupsPerRow; ++g, from += m.groupStride(), out += groupBytes) {
        if (m.tileCodes == TileCodes::Packed) {
            std::memcpy(out, from, groupBytes);
            continue;
        }
        // Split blocks of 32: the low plane's byte j holds codes j and j + 16, the top plane's byte
        // j the top two bits of codes j, j + 8, j + 16 and j + 24.
        const std::size_t blockBytes = std::size_t(m.bits) * 4;
        for (int b = 0; b < m.groupSize / 32; ++b) {
            const uint8_t *block = from + std::size_t(b) * blockBytes;
            uint8_t *packed = out + std::size_t(b) * blockBytes;
            std::memset(packed, 0, blockBytes);
            for (int j = 0; j < 32; ++j) {
                uint32_t code = j < 16 ? block[j] & 0x0F : block[j - 16] >> 4;
                if (m.bits == 6)
                    code |= ((block[16 + j % 8] >> (2 * (j / 8))) & 3u) << 4;
                const std::size_t bit = std::size_t(j) * std::size_t(m.bits);
                packed[bit >> 3] |= uint8_t(code << (bit & 7));
                if ((bit & 7) + std::size_t(m.bits) > 8)
                    packed[(bit >> 3) + 1] |= uint8_t(code >> (8 - (bit & 7)));
            }
        }
    }
}

WeightTiles::~WeightTiles()
{
    release();
}

WeightTiles::WeightTiles(WeightTiles &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

WeightTiles &WeightTiles::operator=(WeightTiles &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void WeightTiles::release()
{
    if (m_data)
        munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

std::size_t WeightTiles::plannedBytes(const std::vector<WeightMatrix *> &matrices)
{
    std::map<const void *, bool> seen;
    std::size_t size = 0;
    for (const WeightMatrix *m : matrices) {
        if (seen.emplace(m->data, true).second)
            size += roundUp(m->tiledBytes(), 64);
    }
    return size == 0 ? 0 : roundUp(size + 64, hugePage) + hugePage;
}

WeightTiles WeightTiles::build(const std::vector<WeightMatrix *> &matrices, ThreadPool &pool, SplitCodes split,
                               const std::function<void(const WeightMatrix &)> &copied,
                               const std::function<void(WeightMatrix &)> &prepare)
{
    // One copy per distinct codes, each starting on a cache line, made from the first matrix that reads them.
    struct Copy
    {
        std::size_t offset;
        const WeightMatrix *source;
    };
    std::map<const void *, Copy> copies;
    std::size_t size = 0;
    for (const WeightMatrix *m : matrices) {
        if (copies.emplace(m->data, Copy{size, m}).second)
            size += roundUp(m->tiledBytes(), 64);
    }
    // Kernels may load a whole register from a tile's last group.
    size += 64;
    WeightTiles tiles;
    if (matrices.empty())
        return tiles;
    // Aligned to huge pages, so that the system can back the copy with them: a decode step reads
    // every weight once, and with small pages that is hundreds of thousands of TLB misses.
    const std::size_t mapped = roundUp(size, hugePage) + hugePage;
    void *region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        throw Error("the memory for the model's weights (" + std::to_string(mapped) + " bytes) cannot be had");
    tiles.m_data = region;
    tiles.m_size = mapped;
    auto *base = reinterpret_cast<uint8_t *>(roundUp(reinterpret_cast<std::uintptr_t>(region), hugePage));
    madvise(base, roundUp(size, hugePage), MADV_HUGEPAGE);

    for (WeightMatrix *m : matrices) {
        const Copy &copy = copies.at(m->data);
        m->tiles = base + copy.offset;
        m->tileCodes = split ? TileCodes::Split : TileCodes::Packed;
        if (copy.source != m)
            continue;
        if (prepare)
            prepare(*m);
        copyTiles(*m, base + copy.offset, split, pool);
        if (copied)
            copied(*m);
    }
    return tiles;
}

} // namespace lm
