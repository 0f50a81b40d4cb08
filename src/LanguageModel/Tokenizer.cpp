#include "LanguageModel/Tokenizer.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/TokenizerText.h"
#include "LanguageModel/Utf8.h"


#include <algorithm>
#include <map>
#include <array>
#include <queue>

namespace lm {

namespace {


struct Normalizer
{
    enum class Kind { Prepend, Replace, Nfc, Nfkc, Nfd, Nfkd, Lowercase } kind;
    std::string a, b;
};

struct PreTokenizer
{
    enum class Kind { ByteLevel, Metaspace, Split, Digits } kind;
    bool flag = false; // ByteLevel: add prefix space; Digits: individual digits
    bool useRegex = true;
    std::string replacement; // Metaspace
    std::string prepend = "always";
    bool split = true;
    text::SplitPattern pattern = text::SplitPattern::Gpt2; // Split with a regular expression
    std::string literal; // Split with a string
    bool isLiteral = false;
    bool removed = false; // Split behaviour "Removed" (else "Isolated")
};

struct DecoderStep
{
    enum class Kind { ByteLevel, Metaspace, Replace, ByteFallback, Fuse, Strip } kind;
    std::string a, b;
    int start = 0, stop = 0;
    std::string prepend = "always";
};

// A character of a piece: its bytes in the piece and its class for the split patterns.
void replaceAll(std::string &s, const std::string &from, const std::string &to)
{
    if (from.empty())
        return;
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size())
        out.append(s, at, hit - at).append(to);
    out.append(s, at, std::string::npos);
    s = std::move(out);
}

std::string patternString(const JsonValue &value)
{
    if (auto literal = value.find("String"))
        return std::string(literal->string());
    if (auto regex = value.find("Regex"))
        return std::string(regex->string());
    throw Error(value.path() + ": unsupported pattern");
}

} // namespace

struct Tokenizer::Data
{
    std::unordered_map<std::string, int> vocab;
    std::vector<std::string> tokens; // id → spelling
    struct Merge
    {
        int rank;
        int result;
    };
    std::unordered_map<uint64_t, Merge> merges;
    int unk = -1;
    bool byteFallback = false;
    bool fuseUnk = false;
    bool ignoreMerges = false;
    std::array<int, 256> byteTokens{};

    struct Added
    {
        std::string content;
        int id;
        bool special, lstrip, rstrip;
    };
    std::vector<Added> added; // longest spelling first
    std::unordered_map<int, std::size_t> addedById;

    std::vector<Normalizer> normalizers;
    std::vector<PreTokenizer> preTokenizers;
    std::vector<DecoderStep> decoders;
    // The special tokens the post-processor puts around one sequence.
    std::vector<int> leadingSpecial, trailingSpecial;
    bool byteLevel = false;
    std::array<std::string, 256> byteToChar;
    std::unordered_map<char32_t, uint8_t> charToByte;

    void read(const JsonValue &root);
    void readModel(const JsonValue &model);
    void readNormalizer(const JsonValue &value);
    void readPreTokenizer(const JsonValue &value);
    void readDecoder(const JsonValue &value);
    void readPostProcessor(const JsonValue &value);
    void addToken(const std::string &spelling, int id);

    std::string normalize(std::string s) const;
    std::vector<std::string> preTokenize(std::string s, bool atStart) const;
    void bpe(const std::string &word, std::vector<int> &out) const;
    void encodeSegment(std::string_view text, bool atStart, std::vector<int> &out) const;
    std::string decodeRun(std::vector<std::string> pieces, bool atStart, bool atEnd) const;
};

Tokenizer::Tokenizer() : d(std::make_unique<Data>()) {}
Tokenizer::~Tokenizer() = default;
Tokenizer::Tokenizer(Tokenizer &&) noexcept = default;
Tokenizer &Tokenizer::operator=(Tokenizer &&) noexcept = default;

Tokenizer Tokenizer::fromFile(const std::string &path)
{
    const JsonDocument document = JsonDocument::fromFile(path, 512u << 20);
    Tokenizer tokenizer;
    tokenizer.d->read(document.root());
    return tokenizer;
}

Tokenizer Tokenizer::fromJson(std::string_view json)
{
    const JsonDocument document = JsonDocument::fromText(json, "tokenizer.json");
    Tokenizer tokenizer;
    tokenizer.d->read(document.root());
    return tokenizer;
}

void Tokenizer::Data::addToken(const std::string &spelling, int id)
{
    if (id < 0 || id >= (1 << 24))
        throw Error("tokenizer.json: token id " + std::to_string(id) + " is out of range");
    if (std::size_t(id) >= tokens.size())
        tokens.resize(std::size_t(id) + 1);
    tokens[std::size_t(id)] = spelling;
    vocab.emplace(spelling, id);
}

void Tokenizer::Data::read(const JsonValue &root)
{
    // GPT-2's map of bytes to printable characters, used by the byte-level forms.
    int extra = 0;
    for (int b = 0; b < 256; ++b) {
        const bool printable = (b >= '!' && b <= '~') || (b >= 0xa1 && b <= 0xac) || (b >= 0xae);
        const char32_t cp = printable ? char32_t(b) : char32_t(256 + extra++);
        byteToChar[std::size_t(b)].clear();
        utf8::append(byteToChar[std::size_t(b)], cp);
        charToByte[cp] = uint8_t(b);
    }
    readModel(root.object("model"));
    if (auto added_ = root.find("added_tokens"); added_ && !added_->isNull()) {
        for (const JsonValue &item : added_->items()) {
            Added token{std::string(item.string("content")), int(item.integer("id")), item.booleanOr("special", false),
                        item.booleanOr("lstrip", false), item.booleanOr("rstrip", false)};
            if (token.content.empty())
                throw Error(item.path() + ": empty added token");
            addToken(token.content, token.id);
            vocab[token.content] = token.id;
            added.push_back(std::move(token));
        }
    }
    std::stable_sort(added.begin(), added.end(),
                     [](const Added &a, const Added &b) { return a.content.size() > b.content.size(); });
    for (std::size_t i = 0; i < added.size(); ++i)
        addedById[added[i].id] = i;
    if (auto n = root.find("normalizer"); n && !n->isNull())
        readNormalizer(*n);
    if (auto p = root.find("pre_tokenizer"); p && !p->isNull())
        readPreTokenizer(*p);
    if (auto dec = root.find("decoder"); dec && !dec->isNull())
        readDecoder(*dec);
    if (auto post = root.find("post_processor"); post && !post->isNull())
        readPostProcessor(*post);
    for (const auto &p : preTokenizers)
        byteLevel = byteLevel || p.kind == PreTokenizer::Kind::ByteLevel;
}

void Tokenizer::Data::readModel(const JsonValue &model)
{
    const std::string type = model.stringOr("type", "BPE");
    if (type != "BPE")
        throw Error("tokenizer.json: unsupported model \"" + type + "\"");
    if (auto prefix = model.find("continuing_subword_prefix"); prefix && !prefix->isNull() && !prefix->string().empty())
        throw Error("tokenizer.json: continuing_subword_prefix is not supported");
    if (auto suffix = model.find("end_of_word_suffix"); suffix && !suffix->isNull() && !suffix->string().empty())
        throw Error("tokenizer.json: end_of_word_suffix is not supported");
    for (const auto &[spelling, id] : model.object("vocab").fields())
        addToken(std::string(spelling), int(id.integer()));
    byteFallback = model.booleanOr("byte_fallback", false);
    fuseUnk = model.booleanOr("fuse_unk", false);
    ignoreMerges = model.booleanOr("ignore_merges", false);
    if (auto unkToken = model.find("unk_token"); unkToken && !unkToken->isNull()) {
        const auto it = vocab.find(std::string(unkToken->string()));
        if (it == vocab.end())
            throw Error("tokenizer.json: the unknown token is not in the vocabulary");
        unk = it->second;
    }
    byteTokens.fill(-1);
    if (byteFallback) {
        static const char hex[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            const std::string spelling = std::string("<0x") + hex[b >> 4] + hex[b & 15] + ">";
            if (auto it = vocab.find(spelling); it != vocab.end())
                byteTokens[std::size_t(b)] = it->second;
        }
    }
    int rank = 0;
    if (auto list = model.find("merges"); list && !list->isNull()) {
        for (const JsonValue &item : list->items()) {
            std::string left, right;
            if (item.isString()) {
                const std::string_view text = item.string();
                const std::size_t space = text.find(' ', 1);
                if (space == std::string_view::npos)
                    throw Error(item.path() + ": a merge is not two tokens");
                left = std::string(text.substr(0, space));
                right = std::string(text.substr(space + 1));
            } else {
                const auto pair = item.items();
                if (pair.size() != 2)
                    throw Error(item.path() + ": a merge is not two tokens");
                left = std::string(pair[0].string());
                right = std::string(pair[1].string());
            }
            const auto a = vocab.find(left), b = vocab.find(right), merged = vocab.find(left + right);
            if (a == vocab.end() || b == vocab.end() || merged == vocab.end())
                throw Error(item.path() + ": a merge names a token outside the vocabulary");
            merges.emplace(uint64_t(uint32_t(a->second)) << 32 | uint32_t(b->second), Merge{rank++, merged->second});
        }
    }
}

void Tokenizer::Data::readNormalizer(const JsonValue &value)
{
    const std::string type(value.string("type"));
    if (type == "Sequence") {
        for (const JsonValue &item : value.at("normalizers").items())
            readNormalizer(item);
    } else if (type == "Prepend") {
        normalizers.push_back({Normalizer::Kind::Prepend, std::string(value.string("prepend")), {}});
    } else if (type == "Replace") {
        normalizers.push_back({Normalizer::Kind::Replace, patternString(value.at("pattern")),
                               std::string(value.string("content"))});
        if (!value.at("pattern").has("String"))
            throw Error(value.path() + ": only literal Replace patterns are supported");
    } else if (type == "NFC") {
        normalizers.push_back({Normalizer::Kind::Nfc, {}, {}});
    } else if (type == "NFKC") {
        normalizers.push_back({Normalizer::Kind::Nfkc, {}, {}});
    } else if (type == "NFD") {
        normalizers.push_back({Normalizer::Kind::Nfd, {}, {}});
    } else if (type == "NFKD") {
        normalizers.push_back({Normalizer::Kind::Nfkd, {}, {}});
    } else if (type == "Lowercase") {
        normalizers.push_back({Normalizer::Kind::Lowercase, {}, {}});
    } else {
        throw Error("tokenizer.json: unsupported normalizer \"" + type + "\"");
    }
}

void Tokenizer::Data::readPreTokenizer(const JsonValue &value)
{
    const std::string type(value.string("type"));
    PreTokenizer p{};
    if (type == "Sequence") {
        for (const JsonValue &item : value.at("pretokenizers").items())
            readPreTokenizer(item);
        return;
    }
    if (type == "ByteLevel") {
        p.kind = PreTokenizer::Kind::ByteLevel;
        p.flag = value.booleanOr("add_prefix_space", false);
        p.useRegex = value.booleanOr("use_regex", true);
    } else if (type == "Metaspace") {
        p.kind = PreTokenizer::Kind::Metaspace;
        p.replacement = value.stringOr("replacement", "\xe2\x96\x81");
        p.prepend = value.stringOr("prepend_scheme", value.booleanOr("add_prefix_space", true) ? "always" : "never");
        p.split = value.booleanOr("split", true);
        if (p.prepend != "always" && p.prepend != "first" && p.prepend != "never")
            throw Error(value.path() + ": unsupported prepend scheme \"" + p.prepend + "\"");
    } else if (type == "Split") {
        p.kind = PreTokenizer::Kind::Split;
        const JsonValue pattern = value.at("pattern");
        const std::string spelled = patternString(pattern);
        if (pattern.has("String")) {
            p.isLiteral = true;
            p.literal = spelled;
        } else if (auto known = text::knownPattern(spelled)) {
            p.pattern = *known;
        } else {
            throw Error("tokenizer.json: unsupported split pattern " + spelled);
        }
        const std::string behavior = value.stringOr("behavior", "Isolated");
        if (behavior != "Isolated" && behavior != "Removed")
            throw Error("tokenizer.json: unsupported split behaviour \"" + behavior + "\"");
        p.removed = behavior == "Removed";
        if (value.booleanOr("invert", false))
            throw Error("tokenizer.json: inverted splits are not supported");
    } else if (type == "Digits") {
        p.kind = PreTokenizer::Kind::Digits;
        p.flag = value.booleanOr("individual_digits", false);
    } else {
        throw Error("tokenizer.json: unsupported pre-tokenizer \"" + type + "\"");
    }
    preTokenizers.push_back(std::move(p));
}

void Tokenizer::Data::readDecoder(const JsonValue &value)
{
    const std::string type(value.string("type"));
    DecoderStep step{};
    if (type == "Sequence") {
        for (const JsonValue &item : value.at("decoders").items())
            readDecoder(item);
        return;
    }
    if (type == "ByteLevel") {
        step.kind = DecoderStep::Kind::ByteLevel;
    } else if (type == "Metaspace") {
        step.kind = DecoderStep::Kind::Metaspace;
        step.a = value.stringOr("replacement", "\xe2\x96\x81");
        step.prepend = value.stringOr("prepend_scheme", value.booleanOr("add_prefix_space", true) ? "always" : "never");
    } else if (type == "Replace") {
        step.kind = DecoderStep::Kind::Replace;
        if (!value.at("pattern").has("String"))
            throw Error(value.path() + ": only literal Replace patterns are supported");
        step.a = patternString(value.at("pattern"));
        step.b = std::string(value.string("content"));
    } else if (type == "ByteFallback") {
        step.kind = DecoderStep::Kind::ByteFallback;
    } else if (type == "Fuse") {
        step.kind = DecoderStep::Kind::Fuse;
    } else if (type == "Strip") {
        step.kind = DecoderStep::Kind::Strip;
        step.a = std::string(value.string("content"));
        step.start = int(std::clamp<int64_t>(value.integerOr("start", 0), 0, 1 << 20));
        step.stop = int(std::clamp<int64_t>(value.integerOr("stop", 0), 0, 1 << 20));
    } else {
        throw Error("tokenizer.json: unsupported decoder \"" + type + "\"");
    }
    decoders.push_back(std::move(step));
}

std::string Tokenizer::Data::normalize(std::string s) const
{
    for (const Normalizer &n : normalizers) {
        switch (n.kind) {
        case Normalizer::Kind::Prepend:
            if (!s.empty())
                s = n.a + s;
            break;
        case Normalizer::Kind::Replace:
            replaceAll(s, n.a, n.b);
            break;
        case Normalizer::Kind::Lowercase:
            s = text::lowercase(s);
            break;
        default:
            s = text::normalizeForm(s, n.kind == Normalizer::Kind::Nfc    ? text::UnicodeForm::Nfc
                                       : n.kind == Normalizer::Kind::Nfkc ? text::UnicodeForm::Nfkc
                                       : n.kind == Normalizer::Kind::Nfd  ? text::UnicodeForm::Nfd
                                                                          : text::UnicodeForm::Nfkd);
            break;
        }
    }
    return s;
}

std::vector<std::string> Tokenizer::Data::preTokenize(std::string s, bool atStart) const
{
    std::vector<std::string> pieces{std::move(s)};
    for (const PreTokenizer &p : preTokenizers) {
        std::vector<std::string> next;
        for (std::string &piece : pieces) {
            switch (p.kind) {
            case PreTokenizer::Kind::ByteLevel: {
                if (p.flag && !piece.empty() && piece[0] != ' ')
                    piece.insert(piece.begin(), ' ');
                std::vector<std::string> parts = p.useRegex ? text::splitPattern(piece, text::SplitPattern::Gpt2)
                                                            : std::vector<std::string>{piece};
                for (const std::string &part : parts) {
                    std::string mapped;
                    for (const char ch : part)
                        mapped += byteToChar[uint8_t(ch)];
                    next.push_back(std::move(mapped));
                }
                break;
            }
            case PreTokenizer::Kind::Metaspace: {
                replaceAll(piece, " ", p.replacement);
                const bool prepend = p.prepend == "always" || (p.prepend == "first" && atStart);
                if (prepend && piece.compare(0, p.replacement.size(), p.replacement) != 0)
                    piece = p.replacement + piece;
                if (!p.split) {
                    next.push_back(std::move(piece));
                    break;
                }
                std::size_t begin = 0;
                for (std::size_t at = piece.find(p.replacement, 1); at != std::string::npos;
                     at = piece.find(p.replacement, at + p.replacement.size())) {
                    if (at > begin)
                        next.push_back(piece.substr(begin, at - begin));
                    begin = at;
                }
                next.push_back(piece.substr(begin));
                break;
            }
            case PreTokenizer::Kind::Split: {
                if (!p.isLiteral) {
                    for (std::string &part : text::splitPattern(piece, p.pattern))
                        next.push_back(std::move(part));
                    break;
                }
                std::size_t begin = 0;
                for (std::size_t at; !p.literal.empty() && (at = piece.find(p.literal, begin)) != std::string::npos;
                     begin = at + p.literal.size()) {
                    if (at > begin)
                        next.push_back(piece.substr(begin, at - begin));
                    if (!p.removed)
                        next.push_back(p.literal);
                }
                if (begin < piece.size())
                    next.push_back(piece.substr(begin));
                break;
            }
            case PreTokenizer::Kind::Digits: {
                std::size_t begin = 0;
                for (std::size_t i = 0; i <= piece.size(); ++i) {
                    const bool digit = i < piece.size() && piece[i] >= '0' && piece[i] <= '9';
                    const bool wasDigit = i > 0 && piece[i - 1] >= '0' && piece[i - 1] <= '9';
                    if (i == piece.size() || (i > begin && (digit != wasDigit || (digit && p.flag)))) {
                        if (i > begin)
                            next.push_back(piece.substr(begin, i - begin));
                        begin = i;
                    }
                }
                break;
            }
            }
        }
        pieces = std::move(next);
    }
    return pieces;
}

void Tokenizer::Data::bpe(const std::string &word, std::vector<int> &out) const
{
    if (word.empty())
        return;
    if (ignoreMerges) {
        if (auto it = vocab.find(word); it != vocab.end()) {
            out.push_back(it->second);
            return;
        }
    }
    // Symbols as a linked list; a heap of candidate merges, lowest rank and leftmost first.
    struct Symbol
    {
        int id;
        int prev, next;
        bool alive;
    };
    std::vector<Symbol> symbols;
    const auto push = [&](int id) {
        const int index = int(symbols.size());
        symbols.push_back({id, index - 1, index + 1, true});
    };
    bool lastWasUnk = false;
    for (std::size_t i = 0; i < word.size();) {
        int length;
        utf8::next(word, i, length);
        const std::size_t n = std::size_t(length > 0 ? length : 1);
        const auto it = vocab.find(word.substr(i, n));
        if (it != vocab.end()) {
            push(it->second);
            lastWasUnk = false;
        } else if (byteFallback && std::all_of(word.begin() + long(i), word.begin() + long(i + n),
                                                [&](char ch) { return byteTokens[uint8_t(ch)] >= 0; })) {
            for (std::size_t k = i; k < i + n; ++k)
                push(byteTokens[uint8_t(word[k])]);
            lastWasUnk = false;
        } else if (unk >= 0) {
            if (!(fuseUnk && lastWasUnk))
                push(unk);
            lastWasUnk = true;
        }
        i += n;
    }
    if (symbols.empty())
        return;
    symbols.back().next = -1;
    struct Candidate
    {
        int rank, left, right, result;
        bool operator>(const Candidate &o) const { return rank != o.rank ? rank > o.rank : left > o.left; }
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> heap;
    const auto consider = [&](int left) {
        if (left < 0)
            return;
        const int right = symbols[std::size_t(left)].next;
        if (right < 0)
            return;
        const uint64_t key = uint64_t(uint32_t(symbols[std::size_t(left)].id)) << 32
                             | uint32_t(symbols[std::size_t(right)].id);
        if (auto it = merges.find(key); it != merges.end())
            heap.push({it->second.rank, left, right, it->second.result});
    };
    for (int i = 0; i + 1 < int(symbols.size()); ++i)
        consider(i);
    while (!heap.empty()) {
        const Candidate c = heap.top();
        heap.pop();
        Symbol &left = symbols[std::size_t(c.left)];
        if (!left.alive || left.next != c.right || !symbols[std::size_t(c.right)].alive)
            continue;
        Symbol &right = symbols[std::size_t(c.right)];
        const uint64_t key = uint64_t(uint32_t(left.id)) << 32 | uint32_t(right.id);
        const auto it = merges.find(key);
        if (it == merges.end() || it->second.result != c.result)
            continue;
        left.id = c.result;
        left.next = right.next;
        right.alive = false;
        if (right.next >= 0)
            symbols[std::size_t(right.next)].prev = c.left;
        consider(left.prev);
        consider(c.left);
    }
    for (int i = 0; i >= 0; i = symbols[std::size_t(i)].next)
        out.push_back(symbols[std::size_t(i)].id);
}

void Tokenizer::Data::readPostProcessor(const JsonValue &value)
{
    const std::string type = value.stringOr("type", "");
    const auto idOf = [&](const JsonValue &token) {
        // Bert and Roberta name a token as [spelling, id].
        if (token.isArray()) {
            const auto parts = token.items();
            if (parts.size() == 2)
                return int(parts[1].integer());
        }
        throw Error(token.path() + ": a special token is [text, id]");
    };
    if (type == "Sequence") {
        for (const JsonValue &item : value.at("processors").items())
            readPostProcessor(item);
    } else if (type == "ByteLevel") {
        // Offsets only: the tokens stay as they are.
    } else if (type == "TemplateProcessing") {
        std::map<std::string, std::vector<int>> specials;
        if (auto table = value.find("special_tokens"); table && !table->isNull()) {
            for (const auto &[name, entry] : table->fields()) {
                std::vector<int> ids;
                for (const JsonValue &id : entry.at("ids").items())
                    ids.push_back(int(id.integer()));
                specials[std::string(name)] = std::move(ids);
            }
        }
        bool seenSequence = false;
        for (const JsonValue &piece : value.at("single").items()) {
            if (piece.has("Sequence")) {
                seenSequence = true;
                continue;
            }
            const std::string name(piece.object("SpecialToken").string("id"));
            auto ids = specials.find(name);
            if (ids == specials.end()) {
                const auto id = vocab.find(name);
                if (id == vocab.end())
                    throw Error(piece.path() + ": unknown special token \"" + name + "\"");
                ids = specials.emplace(name, std::vector<int>{id->second}).first;
            }
            auto &side = seenSequence ? trailingSpecial : leadingSpecial;
            side.insert(side.end(), ids->second.begin(), ids->second.end());
        }
    } else if (type == "BertProcessing" || type == "RobertaProcessing") {
        leadingSpecial.push_back(idOf(value.at("cls")));
        trailingSpecial.push_back(idOf(value.at("sep")));
    } else {
        throw Error("tokenizer.json: unsupported post-processor \"" + type + "\"");
    }
    for (const int id : leadingSpecial) {
        if (id < 0 || std::size_t(id) >= tokens.size())
            throw Error("tokenizer.json: post-processor token id " + std::to_string(id) + " is out of range");
    }
    for (const int id : trailingSpecial) {
        if (id < 0 || std::size_t(id) >= tokens.size())
            throw Error("tokenizer.json: post-processor token id " + std::to_string(id) + " is out of range");
    }
}

void Tokenizer::Data::encodeSegment(std::string_view text, bool atStart, std::vector<int> &out) const
{
    if (text.empty())
        return;
    for (const std::string &piece : preTokenize(normalize(std::string(text)), atStart))
        bpe(piece, out);
}

std::vector<int> Tokenizer::encode(std::string_view text, bool parseSpecial, bool addSpecialTokens) const
{
    std::vector<int> out = encodeText(text, parseSpecial);
    if (addSpecialTokens) {
        out.insert(out.begin(), d->leadingSpecial.begin(), d->leadingSpecial.end());
        out.insert(out.end(), d->trailingSpecial.begin(), d->trailingSpecial.end());
    }
    return out;
}

const std::vector<int> &Tokenizer::leadingSpecialTokens() const
{
    return d->leadingSpecial;
}

std::vector<int> Tokenizer::encode(const std::vector<TextPart> &parts) const
{
    std::vector<int> out;
    bool atStart = true;
    for (const TextPart &part : parts) {
        if (part.text.empty())
            continue;
        encodeText(part.text, part.special, atStart, out);
        atStart = false;
    }
    return out;
}

std::vector<std::string> Tokenizer::specialSpellings() const
{
    std::vector<std::string> out;
    for (const Data::Added &a : d->added)
        out.push_back(a.content);
    return out;
}

std::vector<int> Tokenizer::encodeText(std::string_view text, bool parseSpecial) const
{
    std::vector<int> out;
    encodeText(text, parseSpecial, true, out);
    return out;
}

void Tokenizer::encodeText(std::string_view text, bool parseSpecial, bool atStart, std::vector<int> &out) const
{
    std::size_t begin = 0, at = 0;
    const auto isWhite = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (parseSpecial && at < text.size()) {
        const Data::Added *hit = nullptr;
        for (const Data::Added &a : d->added) {
            if (text.compare(at, a.content.size(), a.content) == 0) {
                hit = &a;
                break;
            }
        }
        if (!hit) {
            ++at;
            continue;
        }
        std::size_t segmentEnd = at;
        if (hit->lstrip) {
            while (segmentEnd > begin && isWhite(text[segmentEnd - 1]))
                --segmentEnd;
        }
        d->encodeSegment(text.substr(begin, segmentEnd - begin), atStart && begin == 0, out);
        out.push_back(hit->id);
        at += hit->content.size();
        if (hit->rstrip) {
            while (at < text.size() && isWhite(text[at]))
                ++at;
        }
        begin = at;
    }
    d->encodeSegment(text.substr(begin), atStart && begin == 0, out);
}

std::string Tokenizer::Data::decodeRun(std::vector<std::string> pieces, bool atStart, bool atEnd) const
{
    for (const DecoderStep &step : decoders) {
        switch (step.kind) {
        case DecoderStep::Kind::ByteLevel:
            for (std::string &piece : pieces) {
                std::string bytes;
                for (std::size_t i = 0; i < piece.size();) {
                    int length;
                    const char32_t cp = utf8::next(piece, i, length);
                    const std::size_t n = std::size_t(length > 0 ? length : 1);
                    if (auto it = charToByte.find(cp); length > 0 && it != charToByte.end())
                        bytes += char(it->second);
                    else
                        bytes.append(piece, i, n);
                    i += n;
                }
                piece = std::move(bytes);
            }
            break;
        case DecoderStep::Kind::Metaspace:
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                replaceAll(pieces[i], step.a, " ");
                if (i == 0 && atStart && step.prepend != "never" && !pieces[i].empty() && pieces[i][0] == ' ')
                    pieces[i].erase(0, 1);
            }
            break;
        case DecoderStep::Kind::Replace:
            for (std::string &piece : pieces)
                replaceAll(piece, step.a, step.b);
            break;
        case DecoderStep::Kind::ByteFallback: {
            std::vector<std::string> next;
            for (std::string &piece : pieces) {
                const auto hexValue = [](char c) {
                    return c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
                };
                if (piece.size() == 6 && piece.compare(0, 3, "<0x") == 0 && piece[5] == '>' && hexValue(piece[3]) >= 0
                    && hexValue(piece[4]) >= 0) {
                    const char byte = char(hexValue(piece[3]) * 16 + hexValue(piece[4]));
                    next.emplace_back(1, byte);
                } else {
                    next.push_back(std::move(piece));
                }
            }
            pieces = std::move(next);
            break;
        }
        case DecoderStep::Kind::Fuse: {
            std::string all;
            for (const std::string &piece : pieces)
                all += piece;
            pieces.assign(1, std::move(all));
            break;
        }
        case DecoderStep::Kind::Strip:
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                std::string &piece = pieces[i];
                // Only the ends of the whole text: an added token may stand between two runs.
                const bool first = atStart || i > 0, last = atEnd || i + 1 < pieces.size();
                for (int k = 0; first && k < step.start && piece.compare(0, step.a.size(), step.a) == 0 && !step.a.empty(); ++k)
                    piece.erase(0, step.a.size());
                for (int k = 0; last && k < step.stop && piece.size() >= step.a.size() && !step.a.empty()
                                && piece.compare(piece.size() - step.a.size(), step.a.size(), step.a) == 0;
                     ++k)
                    piece.erase(piece.size() - step.a.size());
            }
            break;
        }
    }
    std::string text;
    for (const std::string &piece : pieces)
        text += piece;
    return text;
}

std::string Tokenizer::decode(const std::vector<int> &ids, bool skipSpecial) const
{
    std::string text;
    std::vector<std::string> run;
    bool atStart = true;
    for (const int id : ids) {
        if (id < 0 || std::size_t(id) >= d->tokens.size())
            continue;
        const auto added = d->addedById.find(id);
        if (added == d->addedById.end()) {
            run.push_back(d->tokens[std::size_t(id)]);
            continue;
        }
        const Data::Added &a = d->added[added->second];
        // A skipped token is gone from the sequence, as if never there: the text around it decodes as one
        // run, and the start of the text is still the start (a Metaspace space after `<s>` goes).
        if (skipSpecial && a.special)
            continue;
        text += d->decodeRun(std::move(run), atStart, false);
        run.clear();
        atStart = false;
        text += a.content;
    }
    return text + d->decodeRun(std::move(run), atStart, true);
}

int Tokenizer::vocabSize() const
{
    return int(d->tokens.size());
}

std::optional<int> Tokenizer::tokenId(std::string_view token) const
{
    const auto it = d->vocab.find(std::string(token));
    return it == d->vocab.end() ? std::nullopt : std::optional<int>(it->second);
}

std::string Tokenizer::token(int id) const
{
    return id >= 0 && std::size_t(id) < d->tokens.size() ? d->tokens[std::size_t(id)] : std::string();
}

bool Tokenizer::isSpecial(int id) const
{
    const auto it = d->addedById.find(id);
    return it != d->addedById.end() && d->added[it->second].special;
}

} // namespace lm
