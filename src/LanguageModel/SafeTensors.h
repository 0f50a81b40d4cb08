#pragma once

#include "LanguageModel/DType.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lm {

/** One tensor inside a safetensors buffer; `data` points into the caller's bytes. */
struct TensorView
{
    std::string name;
    DType dtype = DType::F32;
    std::vector<int64_t> shape;
    const uint8_t *data = nullptr;
    std::size_t bytes = 0;

    [[nodiscard]] int64_t elements() const;
    [[nodiscard]] std::string shapeText() const;
};

/** The tensors of one safetensors buffer, every offset, shape and type checked before use. */
class SafeTensors
{
public:
    /** Parses the header of `bytes`; throws Error naming the first tensor that does not fit. */
    static SafeTensors parse(const uint8_t *bytes, std::size_t size);

    [[nodiscard]] const std::map<std::string, TensorView> &tensors() const { return m_tensors; }
    [[nodiscard]] const std::map<std::string, std::string> &metadata() const { return m_metadata; }

private:
    std::map<std::string, TensorView> m_tensors;
    std::map<std::string, std::string> m_metadata;
};

} // namespace lm
