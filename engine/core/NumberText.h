#pragma once
// A whole token of text as a floating-point number, the way std::from_chars reads it (no sign
// other than '-', no spaces, no hexadecimal; "inf" and "nan" are numbers). The browser build's C++
// library has no floating-point from_chars; there the same rules are kept over strtod.
#include <optional>
#include <string_view>

namespace engine {

std::optional<double> ParseDouble(std::string_view token);

// The strtod reading on its own (the browser build's), so that both can be compared anywhere.
std::optional<double> ParseDoubleByStrtod(std::string_view token);

}  // namespace engine
