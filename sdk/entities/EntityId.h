#pragma once
// The entity id hash: stored keys depend on its exact value, so it is reproduced bit for bit.
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

// Hash over UTF-16 code units; a zero unit ends the text.
std::int32_t EntityIdHash(std::u16string_view units);
// The same over text given as UTF-8 (converted to UTF-16 code units first).
std::int32_t EntityIdHash(std::string_view utf8);

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

}  // namespace sdk
