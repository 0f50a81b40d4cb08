#pragma once

// The text operations of tokenizer.json's pre-tokenisers and normalisers: the split patterns that
// tokenizers declare as regular expressions, matched by hand, and ICU's Unicode forms.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::text {

enum class SplitPattern { Gpt2, Llama3, Qwen2 };
enum class UnicodeForm { Nfc, Nfkc, Nfd, Nfkd };

/** The known pattern that `regex` spells, as tokenizer.json writes it. */
std::optional<SplitPattern> knownPattern(std::string_view regex);
/** `piece` cut where the pattern's matches begin; the pieces join to `piece` again. */
std::vector<std::string> splitPattern(const std::string &piece, SplitPattern pattern);
/** `s` in the Unicode form; text with invalid UTF-8 is left as it is. */
std::string normalizeForm(const std::string &s, UnicodeForm form);
std::string lowercase(const std::string &s);

} // namespace lm::text
