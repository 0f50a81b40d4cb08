#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

/** A read-only memory map of a whole file; the pages go back to the system when it is destroyed. */
class MappedFile
{
public:
    MappedFile() = default;
    explicit MappedFile(const std::string &path);
    ~MappedFile();
    MappedFile(MappedFile &&other) noexcept;
    MappedFile &operator=(MappedFile &&other) noexcept;
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    [[nodiscard]] const uint8_t *data() const { return m_data; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] const std::string &path() const { return m_path; }
    /** Whether [begin, begin + size) lies inside this mapping. */
    [[nodiscard]] bool holds(const void *begin, std::size_t size) const;
    /**
     * Lets the pages wholly inside [begin, begin + size) of this mapping go from the process (they
     * stay in the file and the page cache; a later read maps them again).
     */
    void handBack(const void *begin, std::size_t size) const;

private:
    void release();

    const uint8_t *m_data = nullptr;
    std::size_t m_size = 0;
    std::string m_path;
};

} // namespace lm
