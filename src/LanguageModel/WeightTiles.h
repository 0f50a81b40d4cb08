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
     * it is made. Where the memory cannot be had, the matrices keep reading their rows.
     */
    static WeightTiles build(const std::vector<WeightMatrix *> &matrices, ThreadPool &pool,
                             SplitCodes split = nullptr,
                             const std::function<void(const WeightMatrix &)> &copied = {});

    [[nodiscard]] std::size_t bytes() const { return m_size; }

private:
    void release();

    void *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace lm
