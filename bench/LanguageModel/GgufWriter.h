#pragma once

// A GGUF file (version 3) for the yardstick: metadata, tensor table, then each tensor's bytes at an
// aligned offset, produced while the file is written so that 0.8 GB never sit in memory at once.
// Only what the synthetic model needs: scalars, strings and arrays of them, tensors of any type
// whose bytes a callback makes.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lmbench {

class GgufWriter
{
public:
    enum ValueType : uint32_t { U32 = 4, I32 = 5, F32 = 6, String = 8, Array = 9 };
    enum TensorType : uint32_t { TensorF32 = 0, TensorQ4K = 12, TensorQ6K = 14 };
    using Fill = std::function<void(uint8_t *bytes, std::size_t size)>;

    void addU32(const std::string &key, uint32_t v) { scalar(key, U32, &v, 4); }
    void addF32(const std::string &key, float v) { scalar(key, F32, &v, 4); }
    void addString(const std::string &key, const std::string &v)
    {
        header(key, String);
        string(m_meta, v);
        ++m_metaCount;
    }
    void addStrings(const std::string &key, const std::vector<std::string> &v)
    {
        arrayHead(key, String, v.size());
        for (const auto &s : v)
            string(m_meta, s);
    }
    void addF32s(const std::string &key, const std::vector<float> &v)
    {
        arrayHead(key, F32, v.size());
        raw(m_meta, v.data(), 4 * v.size());
    }
    void addI32s(const std::string &key, const std::vector<int32_t> &v)
    {
        arrayHead(key, I32, v.size());
        raw(m_meta, v.data(), 4 * v.size());
    }

    /** `dims` innermost first, as GGUF stores them (a matrix is {columns, rows}). */
    void addTensor(const std::string &name, std::vector<uint64_t> dims, TensorType type, Fill fill)
    {
        uint64_t elements = 1;
        for (const uint64_t d : dims)
            elements *= d;
        uint64_t bytes = 0;
        switch (type) {
        case TensorF32: bytes = elements * 4; break;
        case TensorQ4K: bytes = elements / 256 * 144; break; // blocks of 256 values
        case TensorQ6K: bytes = elements / 256 * 210; break;
        }
        if (type != TensorF32 && dims[0] % 256 != 0)
            throw std::invalid_argument("a k-quant row is a whole number of 256-value blocks");
        m_tensors.push_back({name, std::move(dims), type, bytes, std::move(fill)});
    }

    [[nodiscard]] uint64_t tensorBytes(const std::string &name) const
    {
        for (const auto &t : m_tensors) {
            if (t.name == name)
                return t.bytes;
        }
        return 0;
    }

    void write(const std::string &path) const
    {
        std::vector<uint8_t> head;
        raw(head, "GGUF", 4);
        const uint32_t version = 3;
        raw(head, &version, 4);
        const uint64_t tensors = m_tensors.size(), meta = m_metaCount;
        raw(head, &tensors, 8);
        raw(head, &meta, 8);
        head.insert(head.end(), m_meta.begin(), m_meta.end());
        uint64_t offset = 0;
        for (const auto &t : m_tensors) {
            string(head, t.name);
            const uint32_t rank = uint32_t(t.dims.size());
            raw(head, &rank, 4);
            raw(head, t.dims.data(), 8 * t.dims.size());
            raw(head, &t.type, 4);
            raw(head, &offset, 8);
            offset = aligned(offset + t.bytes);
        }
        head.resize(aligned(head.size()), 0);

        FILE *out = std::fopen(path.c_str(), "wb");
        if (!out)
            throw std::runtime_error("cannot write " + path);
        bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();
        std::vector<uint8_t> buffer;
        for (const auto &t : m_tensors) {
            buffer.assign(aligned(t.bytes), 0);
            t.fill(buffer.data(), t.bytes);
            ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
        }
        ok = std::fclose(out) == 0 && ok;
        if (!ok)
            throw std::runtime_error("writing " + path + " failed");
    }

private:
    struct Tensor
    {
        std::string name;
        std::vector<uint64_t> dims;
        TensorType type;
        uint64_t bytes;
        Fill fill;
    };
    static constexpr uint64_t alignment = 32; // the format's default, so no key declares it

    static uint64_t aligned(uint64_t n) { return (n + alignment - 1) / alignment * alignment; }
    static void raw(std::vector<uint8_t> &out, const void *p, std::size_t n)
    {
        const auto *b = static_cast<const uint8_t *>(p);
        out.insert(out.end(), b, b + n);
    }
    static void string(std::vector<uint8_t> &out, const std::string &s)
    {
        const uint64_t n = s.size();
        raw(out, &n, 8);
        raw(out, s.data(), s.size());
    }
    void header(const std::string &key, ValueType type)
    {
        string(m_meta, key);
        raw(m_meta, &type, 4);
    }
    void scalar(const std::string &key, ValueType type, const void *v, std::size_t n)
    {
        header(key, type);
        raw(m_meta, v, n);
        ++m_metaCount;
    }
    void arrayHead(const std::string &key, ValueType element, uint64_t count)
    {
        header(key, Array);
        raw(m_meta, &element, 4);
        raw(m_meta, &count, 8);
        ++m_metaCount;
    }

    std::vector<uint8_t> m_meta;
    uint64_t m_metaCount = 0;
    std::vector<Tensor> m_tensors;
};

} // namespace lmbench
