#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

std::optional<double> ParseDoubleByStrtod(std::string_view token) {
    if (token.empty()) return std::nullopt;
    // What from_chars refuses and strtod would take: leading spaces or '+', hexadecimal.
    const unsigned char first = static_cast<unsigned char>(token.front());
    if (std::isspace(first) || first == '+') return std::nullopt;
    const std::string_view digits = token.substr(token.front() == '-' ? 1 : 0);
    if (digits.empty() || std::isspace(static_cast<unsigned char>(digits.front())) || digits.front() == '+' ||
        digits.front() == '-')
        return std::nullopt;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
    // from_chars reads "nan" and "nan(chars)" but not strtod's "nan" spelled with any payload text;
    // both read "inf" and "infinity" in any case.
    const std::string text(token);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    // Out of range either way (from_chars says result_out_of_range): too large, or so small that it
    // vanishes to zero. strtod also says ERANGE for a subnormal result, which from_chars reads.
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view token) {
#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GNUC__ >= 11)
    double value = 0.0;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(token.data(), last, value, std::chars_format::general);
    if (token.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
#else
    return ParseDoubleByStrtod(token);
#endif
}

}  // namespace engine
