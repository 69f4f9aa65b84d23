/*
 * Loads a text file whole as an immutable asset, refusing it with a ContentError if it is
 * unreadable, too large or not UTF-8. Size is checked before reading, and a leading byte order
 * mark is dropped after validation.
 */
#include "engine/core/TextAsset.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        unsigned char min = 0x80, max = 0xBF;  // the allowed range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // C0 and C1 are left out, as they could only start overlong forms.
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) min = 0xA0;  // no overlong forms
            if (c == 0xED) max = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) min = 0x90;
            if (c == 0xF4) max = 0x8F;  // nothing above U+10FFFF
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its first byte.
        if (i + length > s.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            // Only the second byte has a narrowed range: ED A0 80 fails here because A0 is above
            // 9F.
            if (k == 1 ? (b < min || b > max) : (b < 0x80 || b > 0xBF)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace

std::shared_ptr<const TextAsset> TextAsset::LoadResource(const std::filesystem::path& file, const std::string&) {
    const std::string name = file.string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(fmt::format("{}: cannot be read ({})", name, ec.message()));
    // Refused by size first, so an oversized file is not read into memory.
    if (size > kMaxBytes)
        throw ContentError(fmt::format("{}: {} bytes is more than a text asset may hold ({} bytes)", name, size, kMaxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", name));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(fmt::format("{}: cannot be read", name));
    const std::size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The mark's length is added back so the offset counts from the start of the file: a mark, one
    // letter and a bad byte give 1 + 3 = 4.
    if (const std::size_t bad = FirstInvalidUtf8(std::string_view(text).substr(bom)); bad != std::string_view::npos)
        throw ContentError(fmt::format("{}: not UTF-8 text (byte {} starts no valid character)", name, bad + bom));
    text.erase(0, bom);
    return std::make_shared<const TextAsset>(std::move(text), name);
}

}  // namespace engine
