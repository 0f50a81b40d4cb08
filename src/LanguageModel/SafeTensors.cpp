#include "LanguageModel/SafeTensors.h"

#include "LanguageModel/Error.h"

#include <simdjson.h>

#include <limits>

namespace lm {

namespace {

// Far above any real header (the 1B model's is a few hundred kilobytes).
constexpr std::size_t maximumHeaderBytes = 64u << 20;
constexpr std::size_t maximumRank = 8;

bool multiplyChecked(uint64_t a, uint64_t b, uint64_t &out)
{
    return !__builtin_mul_overflow(a, b, &out);
}

} // namespace

int64_t TensorView::elements() const
{
    int64_t n = 1;
    for (const int64_t d : shape)
        n *= d;
    return n;
}

std::string TensorView::shapeText() const
{
    std::string text = "[";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i)
            text += ", ";
        text += std::to_string(shape[i]);
    }
    return text + "]";
}

SafeTensors SafeTensors::parse(const uint8_t *bytes, std::size_t size)
{
    if (size < 8)
        throw Error("safetensors file is shorter than its header length");
    uint64_t headerLength = 0;
    for (int i = 7; i >= 0; --i)
        headerLength = (headerLength << 8) | bytes[i];
    if (headerLength > maximumHeaderBytes || headerLength > size - 8)
        throw Error("safetensors header length " + std::to_string(headerLength) + " exceeds the file");
    const uint8_t *dataStart = bytes + 8 + headerLength;
    const std::size_t dataSize = size - 8 - std::size_t(headerLength);

    simdjson::dom::parser parser;
    simdjson::padded_string header(reinterpret_cast<const char *>(bytes + 8), std::size_t(headerLength));
    simdjson::dom::element root;
    if (parser.parse(header).get(root) != simdjson::SUCCESS)
        throw Error("safetensors header is not valid JSON");
    simdjson::dom::object object;
    if (root.get(object) != simdjson::SUCCESS)
        throw Error("safetensors header is not an object");

    SafeTensors result;
    for (auto field : object) {
        const std::string name(field.key);
        if (name == "__metadata__") {
            simdjson::dom::object meta;
            if (field.value.get(meta) != simdjson::SUCCESS)
                throw Error("safetensors metadata is not an object");
            for (auto entry : meta) {
                std::string_view value;
                if (entry.value.get(value) != simdjson::SUCCESS)
                    throw Error("safetensors metadata value is not a string");
                result.m_metadata[std::string(entry.key)] = std::string(value);
            }
            continue;
        }
        const auto fail = [&](const std::string &why) { throw Error("tensor " + name + ": " + why); };
        simdjson::dom::object entry;
        if (field.value.get(entry) != simdjson::SUCCESS)
            fail("entry is not an object");
        TensorView view;
        view.name = name;
        std::string_view dtypeText;
        if (entry["dtype"].get(dtypeText) != simdjson::SUCCESS || !parseDType(dtypeText, view.dtype))
            fail("unknown dtype");
        simdjson::dom::array shape;
        if (entry["shape"].get(shape) != simdjson::SUCCESS)
            fail("missing shape");
        uint64_t elements = 1;
        for (auto dim : shape) {
            uint64_t d;
            if (dim.get(d) != simdjson::SUCCESS || d > uint64_t(std::numeric_limits<int64_t>::max()))
                fail("shape holds a value that is not a size");
            if (view.shape.size() == maximumRank)
                fail("too many dimensions");
            view.shape.push_back(int64_t(d));
            if (!multiplyChecked(elements, d, elements))
                fail("shape overflows");
        }
        simdjson::dom::array offsets;
        if (entry["data_offsets"].get(offsets) != simdjson::SUCCESS || offsets.size() != 2)
            fail("missing data_offsets");
        uint64_t begin = 0, end = 0;
        if (offsets.at(0).get(begin) != simdjson::SUCCESS || offsets.at(1).get(end) != simdjson::SUCCESS)
            fail("data_offsets are not sizes");
        if (begin > end || end > dataSize)
            fail("data_offsets [" + std::to_string(begin) + ", " + std::to_string(end) + "] lie outside the file");
        uint64_t expected;
        if (!multiplyChecked(elements, dtypeSize(view.dtype), expected) || expected != end - begin)
            fail("holds " + std::to_string(end - begin) + " bytes where its shape " + view.shapeText() + " needs "
                 + std::to_string(expected));
        view.data = dataStart + begin;
        view.bytes = std::size_t(end - begin);
        result.m_tensors.emplace(name, std::move(view));
    }
    return result;
}

} // namespace lm
