/*
 * Wraps message text in rich-text tags and sends the finished line to the engine log. Colour
 * serves the named operations and Sized serves Log, which also takes a size.
 */
#include "sdk/logger/DebugPro.h"

#include "engine/core/Log.h"

namespace sdk {

std::string DebugPro::Colour(const char* word, Style style, std::string_view text) {
    std::string line = word ? fmt::format("<color={}>{}</color>", word, text) : std::string(text);
    switch (style) {
        case Style::Plain: return line;
        case Style::Bold: return "<b>" + line + "</b>";
        case Style::Italic: return "<i>" + line + "</i>";
        case Style::BoldItalic: return "<b><i>" + line + "</i></b>";
    }
    // Reached only for a Style value outside the enumerators; the line then goes out without a
    // style tag.
    return line;
}

std::string DebugPro::Sized(std::string_view text, TextColor color, TextStyle style, int size) {
    std::string line = fmt::format("<size={0}><color={1}>", size, ColorName(color)) + std::string(text) + "</color></size>";
    // Italic is applied before bold, so boldItalic matches both tests and nests italic inside
    // bold, as Colour does.
    if (style == TextStyle::italic || style == TextStyle::boldItalic) line = "<i>" + line + "</i>";
    if (style == TextStyle::bold || style == TextStyle::boldItalic) line = "<b>" + line + "</b>";
    return line;
}

std::string DebugPro::ColorName(TextColor color) {
    switch (color) {
#define BRIMLO_NAME_CASE(name) \
    case TextColor::name: return #name;
        // Expands to one case per table entry, so the enum and its names cannot drift apart. A
        // cast value such as 40 matches none and yields "40".
        BRIMLO_DEBUGPRO_TEXT_COLOURS(BRIMLO_NAME_CASE)
#undef BRIMLO_NAME_CASE
    }
    return std::to_string(static_cast<int>(color));
}

void DebugPro::Write(const std::string& line) { engine::Debug::Log(line); }

}  // namespace sdk
