// libFuzzer target: the first byte picks a mode. Mode 0 reads the rest as tokenizer.json and,
// when it loads, encodes and decodes a fixed text with it. Otherwise the rest is text for a fixed
// byte-level tokenizer, whose decoding must give back exactly the bytes it encoded.

#include "TokenizerFixtures.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/Tokenizer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        try {
            const lm::Tokenizer tokenizer = lm::Tokenizer::fromJson(rest);
            const std::vector<int> ids = tokenizer.encode("Hello <s> wörld 你好 \xff 123");
            (void)tokenizer.decode(ids);
        } catch (const lm::Error &) {
        }
        return 0;
    }
    static const lm::Tokenizer byteLevel = lm::Tokenizer::fromJson(lmtest::byteLevelTokenizer(data[0] % 4 == 3));
    const std::vector<int> ids = byteLevel.encode(rest);
    if (byteLevel.decode(ids) != rest)
        std::abort();
    return 0;
}
