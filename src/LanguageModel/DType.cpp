#include "LanguageModel/DType.h"

#include <array>
#include <utility>

namespace lm {

namespace {
constexpr std::array<std::pair<std::string_view, DType>, 13> names{{
    {"F64", DType::F64}, {"F32", DType::F32}, {"F16", DType::F16}, {"BF16", DType::BF16},
    {"I64", DType::I64}, {"I32", DType::I32}, {"I16", DType::I16}, {"I8", DType::I8},
    {"U64", DType::U64}, {"U32", DType::U32}, {"U16", DType::U16}, {"U8", DType::U8},
    {"BOOL", DType::Bool},
}};
}

bool parseDType(std::string_view text, DType &out)
{
    for (const auto &[name, type] : names) {
        if (name == text) {
            out = type;
            return true;
        }
    }
    return false;
}

std::string_view dtypeName(DType type)
{
    for (const auto &[name, t] : names) {
        if (t == type)
            return name;
    }
    return "?";
}

std::size_t dtypeSize(DType type)
{
    switch (type) {
    case DType::F64: case DType::I64: case DType::U64: return 8;
    case DType::F32: case DType::I32: case DType::U32: return 4;
    case DType::F16: case DType::BF16: case DType::I16: case DType::U16: return 2;
    default: return 1;
    }
}

} // namespace lm
