#pragma once

#include "LanguageModel/DecoderLayout.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/WeightStore.h"

#include <string>

namespace lm {

/**
 * A family of decoder models: the config.json architectures it reads and how it turns them
 * into a DecoderLayout. Each family lives in its own file; adding one is adding a file and a line
 * in ModelFamily.cpp.
 */
struct ModelFamily
{
    const char *name;
    bool (*accepts)(const JsonValue &config);
    DecoderLayout (*build)(const JsonValue &config, const WeightStore &weights);
};

/** The family that reads `config`; throws Error naming the architecture when none does. */
const ModelFamily &familyFor(const JsonValue &config);

/** The MLX quantisation block of config.json ("quantization" or "quantization_config"). */
QuantizationConfig readQuantization(const JsonValue &config);

/** A positive integer key no larger than `maximum`. */
int readSize(const JsonValue &config, const char *key, int64_t maximum);

namespace families {
bool miniCPMAccepts(const JsonValue &config);
DecoderLayout miniCPMBuild(const JsonValue &config, const WeightStore &weights);
} // namespace families

} // namespace lm
