#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lm {

/**
 * A BPE tokenizer read from tokenizer.json: its normalisers, pre-tokenisers and decoders (byte-level
 * BPE, BPE with byte fallback, Metaspace and Replace forms) and its added and special tokens.
 */
class Tokenizer
{
public:
    /** Throws Error naming the part of the file that is wrong or not supported. */
    static Tokenizer fromFile(const std::string &path);
    static Tokenizer fromJson(std::string_view json);

    Tokenizer();
    ~Tokenizer();
    Tokenizer(Tokenizer &&) noexcept;
    Tokenizer &operator=(Tokenizer &&) noexcept;

    /** Token ids of `text`; with `parseSpecial`, spellings of added tokens become those tokens. */
    [[nodiscard]] std::vector<int> encode(std::string_view text, bool parseSpecial = true) const;
    /** The bytes the tokens stand for; may end inside a multi-byte character. */
    [[nodiscard]] std::string decode(const std::vector<int> &ids, bool skipSpecial = false) const;

    [[nodiscard]] int vocabSize() const;
    [[nodiscard]] std::optional<int> tokenId(std::string_view token) const;
    [[nodiscard]] std::string token(int id) const;
    [[nodiscard]] bool isSpecial(int id) const;

    struct Data;

private:
    std::unique_ptr<Data> d;
};

} // namespace lm
