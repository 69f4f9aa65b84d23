/*
 * Compares the exact markup that the logging helpers put round a message. Each test opens a
 * capture, logs, and reads back the newest line. Named colour helpers put the colour tag innermost
 * with the style tags around it, and the general Log call adds a size tag between the two. The two
 * routes take their colour words from different sets, so the same colour may be spelled
 * differently.
 */
#include "engine/core/Log.h"
#include "sdk/logger/DebugPro.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sdk::DebugPro;

// Gives an empty string when nothing has been logged, because back() on an empty list is
// undefined.
std::string Last(const engine::LogCapture& log) { return log.Lines().empty() ? "" : log.Lines().back().text; }

TEST(DebugPro, ColourOperationsWrapInTheirStyle) {
    engine::LogCapture log;
    DebugPro::Blue("hi");
    EXPECT_EQ(Last(log), "<color=Blue>hi</color>");
    DebugPro::BlueBold("hi");
    EXPECT_EQ(Last(log), "<b><color=Blue>hi</color></b>");
    DebugPro::BlueItalic("hi");
    EXPECT_EQ(Last(log), "<i><color=Blue>hi</color></i>");
    DebugPro::BlueBoldItalic("hi");
    EXPECT_EQ(Last(log), "<b><i><color=Blue>hi</color></i></b>");
    // One line for each of the four calls, and all at Info level: colour and style do not alter
    // the level.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 4);
}

TEST(DebugPro, ColourWordsFollowTheOperationNameExceptRedAndPink) {
    engine::LogCapture log;
    DebugPro::DarkBlue("x");
    EXPECT_EQ(Last(log), "<color=DarkBlue>x</color>");
    // The two exceptions: Red writes its word in lower case, and Pink writes Magenta, the same
    // word as the Magenta helper.
    DebugPro::Red("x");
    EXPECT_EQ(Last(log), "<color=red>x</color>");
    DebugPro::PinkBold("x");
    EXPECT_EQ(Last(log), "<b><color=Magenta>x</color></b>");
    DebugPro::Magenta("x");
    EXPECT_EQ(Last(log), "<color=Magenta>x</color>");
}

TEST(DebugPro, TheShopsFailedPurchaseLine) {
    engine::LogCapture log;
    DebugPro::BrownBold("Buy failed. You may not have enough coin");
    EXPECT_EQ(Last(log), "<b><color=Brown>Buy failed. You may not have enough coin</color></b>");
}

TEST(DebugPro, StylesWithoutColour) {
    engine::LogCapture log;
    DebugPro::Bold("t");
    EXPECT_EQ(Last(log), "<b>t</b>");
    DebugPro::Italic("t");
    EXPECT_EQ(Last(log), "<i>t</i>");
    // Bold is the outer tag whenever both styles apply, as with the coloured helpers.
    DebugPro::BoldItalic("t");
    EXPECT_EQ(Last(log), "<b><i>t</i></b>");
}

TEST(DebugPro, MessagesOfAnyKindUseTheirTextForm) {
    engine::LogCapture log;
    DebugPro::Green(42);
    EXPECT_EQ(Last(log), "<color=Green>42</color>");
    // Null has an empty text form. The tags are still written, and a null character pointer gives
    // the same result as nullptr without being read.
    DebugPro::Green(nullptr);
    EXPECT_EQ(Last(log), "<color=Green></color>");
    const char* none = nullptr;
    DebugPro::Green(none);
    EXPECT_EQ(Last(log), "<color=Green></color>");
    DebugPro::Green(std::string("s"));
    EXPECT_EQ(Last(log), "<color=Green>s</color>");
}

TEST(DebugPro, LogNestsBoldItalicSizeColourFromTheOutsideIn) {
    engine::LogCapture log;
    DebugPro::Log("m", DebugPro::TextColor::red, DebugPro::TextStyle::boldItalic, 14);
    EXPECT_EQ(Last(log), "<b><i><size=14><color=red>m</color></size></i></b>");
    // With no style the outer tags disappear, but size and colour are written in each of these
    // calls.
    DebugPro::Log("m", DebugPro::TextColor::aqua, DebugPro::TextStyle::none, 9);
    EXPECT_EQ(Last(log), "<size=9><color=aqua>m</color></size>");
    DebugPro::Log("m", DebugPro::TextColor::lime, DebugPro::TextStyle::bold, 9);
    EXPECT_EQ(Last(log), "<b><size=9><color=lime>m</color></size></b>");
    DebugPro::Log("m", DebugPro::TextColor::lime, DebugPro::TextStyle::italic, 9);
    EXPECT_EQ(Last(log), "<i><size=9><color=lime>m</color></size></i>");
}

TEST(DebugPro, LogColourNamesAreTheTableNames) {
    EXPECT_EQ(DebugPro::ColorName(static_cast<DebugPro::TextColor>(11)), "magent");
    EXPECT_EQ(DebugPro::ColorName(DebugPro::TextColor::darkblue), "darkblue");
    EXPECT_EQ(DebugPro::ColorName(DebugPro::TextColor::yellow), "yellow");
    // Fixes the numbering as well as the names: inserting or removing an entry before yellow would
    // shift its number.
    EXPECT_EQ(static_cast<int>(DebugPro::TextColor::yellow), 21);
    // A value outside the table keeps its number, as an enumeration's name would.
    EXPECT_EQ(DebugPro::ColorName(static_cast<DebugPro::TextColor>(40)), "40");
}

}  // namespace
