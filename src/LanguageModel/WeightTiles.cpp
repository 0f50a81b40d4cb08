#include "LanguageModel/WeightTiles.h"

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

WeightTiles WeightTiles::build(const std::vector<WeightMatrix *> &matrices, ThreadPool &pool, SplitCodes split,
                               const std::function<void(const WeightMatrix &)> &copied)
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
    if (size == 0)
        return tiles;
    // Aligned to huge pages, so that the system can back the copy with them: a decode step reads
    // every weight once, and with small pages that is hundreds of thousands of TLB misses.
    const std::size_t mapped = roundUp(size, hugePage) + hugePage;
    void *region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return tiles;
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
        copyTiles(*m, base + copy.offset, split, pool);
        if (copied)
            copied(*m);
    }
    return tiles;
}

} // namespace lm
