#pragma once
// Decoding UTF-8 one character at a time, strictly: only the shortest form of a scalar value
// counts, so that no stray byte can stand for a NUL, a "/" or a wildcard. Encoding one value.
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

// The length (1-4) of the well-formed character at `i` with its value in `cp`; 0 when the byte
// at `i` does not begin one (the caller then takes that byte alone).
inline size_t Zeichen(std::string_view s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) -> unsigned { return static_cast<unsigned char>(s[k]); };
    const unsigned c = byte(i);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMindestens[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMindestens[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Appends `cp` in its shortest form. The value is not checked: a lone surrogate is written as
// its three bytes, as the callers that pass one expect.
inline void Anhaengen(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace Utf8
