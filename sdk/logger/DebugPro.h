#pragma once
// Console lines in rich-text markup (colour, bold, italic, size); every operation comes from the tables below.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace sdk {

// The colour operations: operation name and the colour word its tag carries.
#define BRIMLO_DEBUGPRO_COLOURS(X)                                                                          \
    X(Aqua, "Aqua") X(Black, "Black") X(Blue, "Blue") X(Brown, "Brown") X(Cyan, "Cyan")                     \
    X(DarkBlue, "DarkBlue") X(Fuchsia, "Fuchsia") X(Green, "Green") X(Grey, "Grey")                        \
    X(LightBlue, "LightBlue") X(Lime, "Lime") X(Magenta, "Magenta") X(Maroon, "Maroon") X(Navy, "Navy")    \
    X(Olive, "Olive") X(Orange, "Orange") X(Purple, "Purple") X(Red, "red") X(Silver, "Silver")            \
    X(Teal, "Teal") X(White, "White") X(Yellow, "Yellow") X(Pink, "Magenta")

// The styles every colour comes in (operation-name suffix and style); the styled ones also come
// without a colour.
#define BRIMLO_DEBUGPRO_STYLED(X, Name, Word) \
    X(Name, Bold, Word, Bold) X(Name, Italic, Word, Italic) X(Name, BoldItalic, Word, BoldItalic)
#define BRIMLO_DEBUGPRO_STYLES(X, Name, Word) X(Name, , Word, Plain) BRIMLO_DEBUGPRO_STYLED(X, Name, Word)

// The colours of Log(), by value, with the names their tags carry.
#define BRIMLO_DEBUGPRO_TEXT_COLOURS(X)                                                                     \
    X(aqua) X(black) X(blue) X(brown) X(cyan) X(darkblue) X(fuchsia) X(green) X(grey) X(lightblue) X(lime) \
    X(magent) X(maroon) X(navy) X(olive) X(orange) X(purple) X(red) X(silver) X(teal) X(white) X(yellow)

class DebugPro {
public:
#define BRIMLO_ENUM_ENTRY(name) name,
    enum class TextColor { BRIMLO_DEBUGPRO_TEXT_COLOURS(BRIMLO_ENUM_ENTRY) };
#undef BRIMLO_ENUM_ENTRY
    enum class TextStyle { bold = 0, italic = 1, boldItalic = 2, none = 3 };
    enum class Style { Plain, Bold, Italic, BoldItalic };

#define BRIMLO_DEBUGPRO_OP(Name, Suffix, Word, S)                      \
    template <class M>                                                 \
    static void Name##Suffix(const M& message) {                       \
        Write(Colour(Word, Style::S, Text(message)));                  \
    }
#define BRIMLO_DEBUGPRO_COLOUR(Name, Word) BRIMLO_DEBUGPRO_STYLES(BRIMLO_DEBUGPRO_OP, Name, Word)
    BRIMLO_DEBUGPRO_STYLED(BRIMLO_DEBUGPRO_OP, , nullptr)  // Bold, Italic, BoldItalic
    BRIMLO_DEBUGPRO_COLOURS(BRIMLO_DEBUGPRO_COLOUR)
#undef BRIMLO_DEBUGPRO_COLOUR
#undef BRIMLO_DEBUGPRO_OP

    template <class M>
    static void Log(const M& message, TextColor color, TextStyle style, int size) {
        Write(Sized(Text(message), color, style, size));
    }

    // The markup itself: a colour word (none: no colour tag) in a style, and Log()'s sized form.
    static std::string Colour(const char* word, Style style, std::string_view text);
    static std::string Sized(std::string_view text, TextColor color, TextStyle style, int size);
    // The name of a colour in TextColor; its number for a value outside the table.
    static std::string ColorName(TextColor color);

    // The message's text form; empty for no message.
    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_pointer_v<M> && std::is_convertible_v<M, const char*>) {
            return message ? std::string(message) : std::string();
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            return fmt::format("{}", message);
        }
    }

private:
    static void Write(const std::string& line);
};

}  // namespace sdk
