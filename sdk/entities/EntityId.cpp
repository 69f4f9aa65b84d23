/*
 * Turns entity names into the 32-bit ids used as keys. UTF-8 text goes through ToUtf16 first, so
 * both hash overloads agree on the same text. The functions keep no state.
 */
#include "sdk/entities/EntityId.h"

namespace sdk {

// Even-indexed units feed a and odd-indexed units feed b, and b is scaled into a at the end. The
// arithmetic is unsigned so that overflow wraps modulo 2^32. Empty text leaves both at 5381 and
// gives 371857150.
std::int32_t EntityIdHash(std::u16string_view units) {
    std::uint32_t a = 5381;
    std::uint32_t b = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        a = (a * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        b = (b * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(a + b * 1566083941u);
}

std::int32_t EntityIdHash(std::string_view utf8) { return EntityIdHash(ToUtf16(utf8)); }

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // The byte count is an upper bound on the units: four bytes yield at most two, and each
    // rejected byte yields one.
    out.reserve(s.size());
    constexpr char32_t kBad = 0xFFFD;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(static_cast<char16_t>(kBad));
            ++i;
            continue;
        }
        bool ok = i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(static_cast<char16_t>(kBad));
            // Only the lead byte is skipped, so the bytes after it are examined again: E2 82 41
            // gives U+FFFD, U+FFFD, then A.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which splits
            // into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace sdk
