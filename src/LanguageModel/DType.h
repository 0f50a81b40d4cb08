#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LanguageModel/Float16.h"

namespace lm {

/** Element types a safetensors file may declare. */
enum class DType { F64, F32, F16, BF16, I64, I32, I16, I8, U64, U32, U16, U8, Bool };

[[nodiscard]] bool parseDType(std::string_view text, DType &out);
[[nodiscard]] std::string_view dtypeName(DType type);
[[nodiscard]] std::size_t dtypeSize(DType type);
[[nodiscard]] inline bool isFloatDType(DType type)
{
    return type == DType::F32 || type == DType::F16 || type == DType::BF16;
}

/** Element i of a float tensor of type F32, F16 or BF16, as float. */
inline float loadFloat(const void *data, DType type, std::size_t i)
{
    switch (type) {
    case DType::F16: {
        uint16_t h;
        std::memcpy(&h, static_cast<const uint8_t *>(data) + 2 * i, 2);
        return halfToFloat(h);
    }
    case DType::BF16: {
        uint16_t h;
        std::memcpy(&h, static_cast<const uint8_t *>(data) + 2 * i, 2);
        return bf16ToFloat(h);
    }
    default: {
        float f;
        std::memcpy(&f, static_cast<const uint8_t *>(data) + 4 * i, 4);
        return f;
    }
    }
}

} // namespace lm
