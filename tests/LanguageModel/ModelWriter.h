#pragma once

// Writes model folders in the catalogue's format (safetensors, MLX group-wise quantisation) for
// the tests and the benchmark. Header-only and Qt-free so that the benchmark can use it too.

#include "LanguageModel/Float16.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lmtest {

/** A safetensors file assembled tensor by tensor; each tensor's bytes are produced when written. */
class SafeTensorsWriter
{
public:
    using Fill = std::function<void(uint8_t *bytes, std::size_t size)>;

    void add(std::string name, std::string dtype, std::vector<int64_t> shape, Fill fill)
    {
        std::size_t elements = 1;
        for (const int64_t d : shape)
            elements *= std::size_t(d);
        const std::size_t size = elements * elementSize(dtype);
        m_entries.push_back({std::move(name), std::move(dtype), std::move(shape), size, std::move(fill), {}});
    }

    void addBytes(const std::string &name, const std::string &dtype, const std::vector<int64_t> &shape,
                  std::vector<uint8_t> bytes)
    {
        add(name, dtype, shape, [data = std::move(bytes)](uint8_t *out, std::size_t size) {
            std::memcpy(out, data.data(), std::min(size, data.size()));
        });
    }

    /** Rewrites the header of one tensor (for corrupt-file tests); the data stays as declared. */
    void overrideShape(const std::string &name, std::vector<int64_t> shape)
    {
        for (auto &entry : m_entries) {
            if (entry.name == name)
                entry.headerShape = std::move(shape);
        }
    }

    void write(const std::string &path) const
    {
        std::string header = "{\"__metadata__\":{\"format\":\"mlx\"}";
        std::size_t offset = 0;
        for (const auto &entry : m_entries) {
            const auto &shape = entry.headerShape.empty() ? entry.shape : entry.headerShape;
            header += ",\"" + entry.name + "\":{\"dtype\":\"" + entry.dtype + "\",\"shape\":[";
            for (std::size_t i = 0; i < shape.size(); ++i)
                header += (i ? "," : "") + std::to_string(shape[i]);
            header += "],\"data_offsets\":[" + std::to_string(offset) + "," + std::to_string(offset + entry.size)
                      + "]}";
            offset += entry.size;
        }
        header += "}";
        while (header.size() % 8)
            header += ' ';
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        uint8_t length[8];
        for (int i = 0; i < 8; ++i)
            length[i] = uint8_t(uint64_t(header.size()) >> (8 * i));
        out.write(reinterpret_cast<const char *>(length), 8);
        out.write(header.data(), std::streamsize(header.size()));
        std::vector<uint8_t> buffer;
        for (const auto &entry : m_entries) {
            buffer.assign(entry.size, 0);
            entry.fill(buffer.data(), buffer.size());
            out.write(reinterpret_cast<const char *>(buffer.data()), std::streamsize(buffer.size()));
        }
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }

    static std::size_t elementSize(const std::string &dtype)
    {
        if (dtype == "F32" || dtype == "U32" || dtype == "I32")
            return 4;
        if (dtype == "F16" || dtype == "BF16")
            return 2;
        return 1;
    }

private:
    struct Entry
    {
        std::string name, dtype;
        std::vector<int64_t> shape;
        std::size_t size;
        Fill fill;
        std::vector<int64_t> headerShape;
    };
    std::vector<Entry> m_entries;
};

/** Deterministic numbers for weights: xorshift, uniform in [-1, 1). */
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    float uniform() { return float(double(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0); }

private:
    uint64_t m_state;
};

inline uint16_t toStored(float value, const std::string &dtype)
{
    return dtype == "F16" ? lm::floatToHalf(value) : lm::floatToBf16(value);
}

inline float fromStored(uint16_t value, const std::string &dtype)
{
    return dtype == "F16" ? lm::halfToFloat(value) : lm::bf16ToFloat(value);
}

/** A rows × cols matrix quantised the way MLX writes it, and the floats it stands for. */
struct QuantizedTensor
{
    int rows = 0, cols = 0, bits = 0, groupSize = 0;
    std::string scaleType = "BF16";
    std::vector<uint8_t> packed; // rows × cols·bits/8 bytes, little-endian from the lowest bit
    std::vector<uint8_t> scales, biases; // rows × groups values of scaleType
    std::vector<float> dequantized; // scale · q + bias, the reference's weights

    [[nodiscard]] int groups() const { return (cols + groupSize - 1) / groupSize; }

    static QuantizedTensor quantize(const std::vector<float> &w, int rows, int cols, int bits, int groupSize,
                                    const std::string &scaleType = "BF16")
    {
        QuantizedTensor q;
        q.rows = rows;
        q.cols = cols;
        q.bits = bits;
        q.groupSize = groupSize;
        q.scaleType = scaleType;
        const int groups = q.groups();
        const std::size_t rowBytes = std::size_t(cols) * bits / 8;
        q.packed.assign(std::size_t(rows) * rowBytes, 0);
        q.scales.resize(std::size_t(rows) * groups * 2);
        q.biases.resize(std::size_t(rows) * groups * 2);
        q.dequantized.resize(std::size_t(rows) * cols);
        const uint32_t top = (1u << bits) - 1;
        for (int r = 0; r < rows; ++r) {
            for (int g = 0; g < groups; ++g) {
                const int j0 = g * groupSize, j1 = std::min(cols, j0 + groupSize);
                float lo = w[std::size_t(r) * cols + j0], hi = lo;
                for (int j = j0; j < j1; ++j) {
                    lo = std::min(lo, w[std::size_t(r) * cols + j]);
                    hi = std::max(hi, w[std::size_t(r) * cols + j]);
                }
                const uint16_t s = toStored(hi > lo ? (hi - lo) / float(top) : 1e-3f, scaleType);
                const uint16_t b = toStored(lo, scaleType);
                const std::size_t at = std::size_t(r) * groups + g;
                std::memcpy(&q.scales[2 * at], &s, 2);
                std::memcpy(&q.biases[2 * at], &b, 2);
                const float scale = fromStored(s, scaleType), bias = fromStored(b, scaleType);
                for (int j = j0; j < j1; ++j) {
                    const float v = w[std::size_t(r) * cols + j];
                    long code = std::lround((v - bias) / scale);
                    code = std::max(0l, std::min(long(top), code));
                    const std::size_t bit = std::size_t(j) * bits;
                    uint8_t *row = q.packed.data() + std::size_t(r) * rowBytes;
                    for (int k = 0; k < bits; ++k) {
                        if ((code >> k) & 1)
                            row[(bit + k) / 8] |= uint8_t(1u << ((bit + k) % 8));
                    }
                    q.dequantized[std::size_t(r) * cols + j] = scale * float(code) + bias;
                }
            }
        }
        return q;
    }

    void addTo(SafeTensorsWriter &writer, const std::string &path) const
    {
        writer.addBytes(path + ".weight", "U32", {rows, int64_t(cols) * bits / 32}, packed);
        writer.addBytes(path + ".scales", scaleType, {rows, groups()}, scales);
        writer.addBytes(path + ".biases", scaleType, {rows, groups()}, biases);
    }
};

inline std::vector<uint8_t> floatBytes(const std::vector<float> &values, const std::string &dtype)
{
    std::vector<uint8_t> bytes;
    if (dtype == "F32") {
        bytes.resize(values.size() * 4);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }
    bytes.resize(values.size() * 2);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const uint16_t v = toStored(values[i], dtype);
        std::memcpy(&bytes[2 * i], &v, 2);
    }
    return bytes;
}

inline void writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace lmtest
