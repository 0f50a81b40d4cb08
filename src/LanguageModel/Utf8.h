#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm::utf8 {

/** The code point at `i` and its length in bytes; an invalid byte reads as itself with length 1 and -1. */
inline char32_t next(std::string_view s, std::size_t i, int &length)
{
    const auto b = uint8_t(s[i]);
    const auto cont = [&](std::size_t k) { return k < s.size() && (uint8_t(s[k]) & 0xc0) == 0x80; };
    if (b < 0x80) {
        length = 1;
        return b;
    }
    int need = 0;
    char32_t cp = 0;
    if ((b & 0xe0) == 0xc0) {
        need = 1;
        cp = b & 0x1f;
    } else if ((b & 0xf0) == 0xe0) {
        need = 2;
        cp = b & 0x0f;
    } else if ((b & 0xf8) == 0xf0) {
        need = 3;
        cp = b & 0x07;
    } else {
        length = -1;
        return b;
    }
    for (int k = 1; k <= need; ++k) {
        if (!cont(i + k)) {
            length = -1;
            return b;
        }
        cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3f);
    }
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[need] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        length = -1;
        return b;
    }
    length = need + 1;
    return cp;
}

inline void append(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

/** Bytes of `s` up to the end of its last complete character (a cut multi-byte character is held back). */
inline std::size_t completePrefix(std::string_view s)
{
    std::size_t i = s.size();
    int back = 0;
    while (i > 0 && back < 4 && (uint8_t(s[i - 1]) & 0xc0) == 0x80) {
        --i;
        ++back;
    }
    if (i == 0)
        return s.size();
    const auto lead = uint8_t(s[i - 1]);
    int need = 0;
    if ((lead & 0xe0) == 0xc0)
        need = 1;
    else if ((lead & 0xf0) == 0xe0)
        need = 2;
    else if ((lead & 0xf8) == 0xf0)
        need = 3;
    else
        return s.size();
    return back < need ? i - 1 : s.size();
}

/** `s` with every invalid byte replaced by U+FFFD. */
inline std::string sanitize(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        int length;
        next(s, i, length);
        if (length < 0) {
            out += "\xef\xbf\xbd";
            ++i;
        } else {
            out.append(s.substr(i, std::size_t(length)));
            i += std::size_t(length);
        }
    }
    return out;
}

} // namespace lm::utf8
