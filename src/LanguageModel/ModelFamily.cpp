#include "LanguageModel/ModelFamily.h"

#include "LanguageModel/Error.h"

#include <array>

namespace lm {

namespace {
const std::array<ModelFamily, 1> known{{
    {"MiniCPM", families::miniCPMAccepts, families::miniCPMBuild},
}};

QuantizationConfig::Entry readEntry(const JsonValue &value)
{
    QuantizationConfig::Entry entry;
    entry.bits = int(value.integer("bits"));
    entry.groupSize = int(value.integer("group_size"));
    if (entry.bits < 1 || entry.bits > 8 || entry.groupSize < 1 || entry.groupSize > 4096)
        throw Error(value.path() + ": unsupported quantisation");
    return entry;
}
} // namespace

const ModelFamily &familyFor(const JsonValue &config)
{
    for (const ModelFamily &family : known) {
        if (family.accepts(config))
            return family;
    }
    std::string name = config.stringOr("model_type", "");
    if (auto architectures = config.find("architectures"); architectures && architectures->isArray()) {
        for (const JsonValue &item : architectures->items()) {
            if (item.isString())
                name = std::string(item.string());
        }
    }
    throw Error("unsupported model architecture \"" + (name.empty() ? std::string("unnamed") : name) + "\"");
}

QuantizationConfig readQuantization(const JsonValue &config)
{
    QuantizationConfig result;
    auto block = config.find("quantization");
    if (!block)
        block = config.find("quantization_config");
    if (!block || block->isNull())
        return result;
    if (!block->isObject())
        throw Error(block->path() + ": is not an object");
    if (auto mode = block->find("mode"); mode && mode->string() != "affine")
        throw Error(block->path() + ": unsupported quantisation mode \"" + std::string(mode->string()) + "\"");
    result.present = true;
    result.defaults = readEntry(*block);
    for (const auto &[key, value] : block->fields()) {
        if (value.isBool()) {
            QuantizationConfig::Entry entry;
            entry.quantized = value.boolean();
            if (entry.quantized)
                entry = result.defaults;
            result.layers[std::string(key)] = entry;
        } else if (value.isObject()) {
            result.layers[std::string(key)] = readEntry(value);
        }
    }
    return result;
}

int readSize(const JsonValue &config, const char *key, int64_t maximum)
{
    const int64_t value = config.integer(key);
    if (value < 1 || value > maximum)
        throw Error(config.path() + "." + key + ": " + std::to_string(value) + " is out of range");
    return int(value);
}

} // namespace lm
