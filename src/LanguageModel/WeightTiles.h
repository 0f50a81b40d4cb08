#pragma once

#include "LanguageModel/WeightMatrix.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace lm {

class ThreadPool;

/**
 * The integer kernels' copy of quantised matrices, in tiles of rows (`WeightMatrix::tiles`), held
 * in one anonymous mapping of huge pages where the system gives them.
 */
class WeightTiles
{
public:
    WeightTiles() = default;
    ~WeightTiles();
    WeightTiles(WeightTiles &&other) noexcept;
    WeightTiles &operator=(WeightTiles &&other) noexcept;
    WeightTiles(const WeightTiles &) = delete;
    WeightTiles &operator=(const WeightTiles &) = delete;

    /**
     * Copies every matrix into tiles on the pool, its codes split by `split` where it is given (4-
     * and 6-bit codes in groups of a multiple of 32 only), and points its `tiles` there; matrices sharing
     * their codes (tied embeddings) share one copy; `copied` hears of each codes' copy as soon as
     * it is made. `prepare`, when given, runs on each codes' source matrix just before its copy
     * (it may point `data` at codes it makes then). Throws Error when the memory cannot be had.
     */
    static WeightTiles build(const std::vector<WeightMatrix *> &matrices, ThreadPool &pool,
                             SplitCodes split = nullptr,
                             const std::function<void(const WeightMatrix &)> &copied = {},
                             const std::function<void(WeightMatrix &)> &prepare = {});
    /** The bytes `build` maps for `matrices`, worked out before anything is allocated. */
    [[nodiscard]] static std::size_t plannedBytes(const std::vector<WeightMatrix *> &matrices);

    [[nodiscard]] std::size_t bytes() const { return m_size; }
    /** Row `r` of a tiled matrix in the file's packing (`m.rowBytes` bytes), gathered from its tiles. */
    static void packedRow(const WeightMatrix &m, int r, uint8_t *out);

private:
    void release();

    void *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace lm
