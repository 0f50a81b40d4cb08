#include "LanguageModel/TokenizerText.h"

#include "LanguageModel/Utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace lm::text {

namespace {

constexpr std::string_view gpt2Pattern =
    R"('s|'t|'re|'ve|'m|'ll|'d| ?\p{L}+| ?\p{N}+| ?[^\s\p{L}\p{N}]+|\s+(?!\S)|\s+)";
constexpr std::string_view llama3Pattern =
    R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}{1,3}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)";
constexpr std::string_view qwen2Pattern =
    R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)";


struct Char
{
    std::size_t begin, length;
    char32_t cp;
    bool valid;
};

bool isLetter(const Char &c)
{
    return c.valid && (U_GET_GC_MASK(UChar32(c.cp)) & U_GC_L_MASK) != 0;
}
bool isNumber(const Char &c)
{
    return c.valid && (U_GET_GC_MASK(UChar32(c.cp)) & U_GC_N_MASK) != 0;
}
bool isSpace(const Char &c)
{
    return c.valid && u_isUWhiteSpace(UChar32(c.cp));
}
bool isNewline(const Char &c)
{
    return c.valid && (c.cp == '\r' || c.cp == '\n');
}

std::vector<Char> chars(std::string_view s)
{
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        int length;
        const char32_t cp = utf8::next(s, i, length);
        const bool valid = length > 0;
        out.push_back({i, std::size_t(valid ? length : 1), cp, valid});
        i += std::size_t(valid ? length : 1);
    }
    return out;
}

/** Length in characters of the match at `i` of one of the known split patterns. */
std::size_t matchAt(const std::vector<Char> &c, std::size_t i, SplitPattern pattern)
{
    const std::size_t n = c.size();
    const auto lower = [&](std::size_t k) -> char32_t {
        if (k >= n || !c[k].valid)
            return 0;
        const char32_t cp = c[k].cp;
        return pattern == SplitPattern::Gpt2 ? cp : (cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
    };
    if (lower(i) == '\'') {
        const char32_t a = lower(i + 1), b = lower(i + 2);
        if (a == 's' || a == 't' || a == 'm' || a == 'd')
            return 2;
        if ((a == 'r' && b == 'e') || (a == 'v' && b == 'e') || (a == 'l' && b == 'l'))
            return 3;
    }
    const auto run = [&](std::size_t k, auto predicate) {
        std::size_t e = k;
        while (e < n && predicate(c[e]))
            ++e;
        return e;
    };
    const auto other = [](const Char &ch) { return !isSpace(ch) && !isLetter(ch) && !isNumber(ch); };
    if (pattern == SplitPattern::Gpt2) {
        const std::size_t j = (c[i].valid && c[i].cp == ' ' && i + 1 < n) ? i + 1 : i;
        if (isLetter(c[j]))
            return run(j, isLetter) - i;
        if (isNumber(c[j]))
            return run(j, isNumber) - i;
        if (other(c[j]))
            return run(j, other) - i;
    } else {
        if (isLetter(c[i]))
            return run(i, isLetter) - i;
        if (!isNewline(c[i]) && !isLetter(c[i]) && !isNumber(c[i]) && i + 1 < n && isLetter(c[i + 1]))
            return run(i + 1, isLetter) - i;
        if (isNumber(c[i])) {
            const std::size_t limit = pattern == SplitPattern::Llama3 ? 3 : 1;
            std::size_t e = i;
            while (e < n && e - i < limit && isNumber(c[e]))
                ++e;
            return e - i;
        }
        const std::size_t j = (c[i].valid && c[i].cp == ' ' && i + 1 < n) ? i + 1 : i;
        if (other(c[j]))
            return run(run(j, other), isNewline) - i;
        const std::size_t spaces = run(i, isSpace);
        for (std::size_t k = spaces; k > i; --k) {
            if (isNewline(c[k - 1]))
                return k - i;
        }
    }
    const std::size_t spaces = run(i, isSpace);
    if (spaces > i) {
        if (spaces == n || spaces - i == 1)
            return spaces - i;
        return spaces - 1 - i;
    }
    return 1;
}

} // namespace

std::optional<SplitPattern> knownPattern(std::string_view regex)
{
    if (regex == gpt2Pattern)
        return SplitPattern::Gpt2;
    if (regex == llama3Pattern)
        return SplitPattern::Llama3;
    if (regex == qwen2Pattern)
        return SplitPattern::Qwen2;
    return std::nullopt;
}

std::vector<std::string> splitPattern(const std::string &piece, SplitPattern pattern)
{
    const std::vector<Char> c = chars(piece);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < c.size();) {
        const std::size_t length = std::max<std::size_t>(1, matchAt(c, i, pattern));
        const std::size_t end = std::min(c.size(), i + length);
        const std::size_t b0 = c[i].begin, b1 = end < c.size() ? c[end].begin : piece.size();
        out.push_back(piece.substr(b0, b1 - b0));
        i = end;
    }
    return out;
}

std::string normalizeForm(const std::string &s, UnicodeForm kind)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *normalizer = nullptr;
    switch (kind) {
    case UnicodeForm::Nfc: normalizer = icu::Normalizer2::getNFCInstance(status); break;
    case UnicodeForm::Nfkc: normalizer = icu::Normalizer2::getNFKCInstance(status); break;
    case UnicodeForm::Nfd: normalizer = icu::Normalizer2::getNFDInstance(status); break;
    default: normalizer = icu::Normalizer2::getNFKDInstance(status); break;
    }
    // Invalid bytes would turn into U+FFFD here; leave such text as it is.
    if (utf8::sanitize(s) != s || U_FAILURE(status))
        return s;
    icu::UnicodeString normalized = normalizer->normalize(icu::UnicodeString::fromUTF8(s), status);
    if (U_FAILURE(status))
        return s;
    std::string out;
    normalized.toUTF8String(out);
    return out;
}

std::string lowercase(const std::string &s)
{
    if (utf8::sanitize(s) != s)
        return s;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(s);
    text.toLower();
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace lm::text
