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

    /**
     * Token ids of `text`; with `parseSpecial`, spellings of added tokens become those tokens; with
     * `addSpecialTokens`, the file's post-processor puts its special tokens around them (a BOS, say).
     */
    [[nodiscard]] std::vector<int> encode(std::string_view text, bool parseSpecial = true, bool addSpecialTokens = false) const;
    /** A piece of one text: the spellings of added tokens in it become tokens only where `special`. */
    struct TextPart
    {
        std::string text;
        bool special = false;
    };
    /** Token ids of the parts as one text (the start of the first is the text's start). */
    [[nodiscard]] std::vector<int> encode(const std::vector<TextPart> &parts) const;
    /** How every added token is spelt, longest first. */
    [[nodiscard]] std::vector<std::string> specialSpellings() const;
    /** The special tokens the post-processor puts before a sequence. */
    [[nodiscard]] const std::vector<int> &leadingSpecialTokens() const;
    /** The bytes the tokens stand for; may end inside a multi-byte character. */
    [[nodiscard]] std::string decode(const std::vector<int> &ids, bool skipSpecial = false) const;

    [[nodiscard]] int vocabSize() const;
    [[nodiscard]] std::optional<int> tokenId(std::string_view token) const;
    [[nodiscard]] std::string token(int id) const;
    [[nodiscard]] bool isSpecial(int id) const;

    struct Data;

private:
    std::vector<int> encodeText(std::string_view text, bool parseSpecial) const;
    void encodeText(std::string_view text, bool parseSpecial, bool atStart, std::vector<int> &out) const;

    std::unique_ptr<Data> d;
};

} // namespace lm
