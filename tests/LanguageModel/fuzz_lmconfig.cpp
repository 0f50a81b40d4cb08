// libFuzzer target: any bytes as config.json go through the family lookup, the quantisation
// block and the family's reading of its keys (against a folder without weights), ending in an Error.

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/ModelFamily.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const lm::JsonDocument document
            = lm::JsonDocument::fromText(std::string_view(reinterpret_cast<const char *>(data), size), "config.json");
        const lm::JsonValue root = document.root();
        (void)lm::readQuantization(root);
        const lm::ModelFamily &family = lm::familyFor(root);
        const lm::WeightStore noWeights;
        (void)family.build(root, noWeights);
    } catch (const lm::Error &) {
    }
    return 0;
}
