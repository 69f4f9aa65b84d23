/*
 * Checks how CSV text becomes a grid of optional strings and how grids become files. The parse
 * tests feed literal text, then an in-memory asset, then assets loaded from a temporary resource
 * root, so the same rules are seen from each source. The write tests go the other way, through
 * ToCsv or SaveAsCsv, and compare exact bytes. A parsed cell can be empty or missing, and the
 * expected grids keep the two apart. Writing is lossy, because a cell shrinks to one character, so
 * only a character grid is read back here.
 */
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "sdk/toolkit/CsvUtility.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using sdk::CsvGrid;
using sdk::CsvUtility;
constexpr std::nullopt_t missing = std::nullopt;

// Opens in binary mode so line ends are compared as written. A file that cannot be opened reads as
// an empty string, which then fails the caller's comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CsvParse, Grids) {
    struct Case {
        const char* name;
        std::string text;
        CsvGrid grid;
    };
    // The first line sets the width and shorter lines are filled with missing cells. In
    // "a,b\n\nc,d" the middle line has one field, the empty string, so its row is an empty cell
    // followed by a missing one. Blank lines vanish at the ends of the text but not between rows.
    const Case cases[] = {
        {"two by two", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"carriage return trimmed, short row missing", "a,b\r\nc", {{"a", "b"}, {"c", missing}}},
        {"trailing line feed adds no row", "a,b\n", {{"a", "b"}}},
        {"inner empty line is a row", "a,b\n\nc,d", {{"a", "b"}, {"", missing}, {"c", "d"}}},
        {"fields trimmed", "  x , y\t\n z ", {{"x", "y"}, {"z", missing}}},
        {"empty fields", ",,\na,,", {{"", "", ""}, {"a", "", ""}}},
        {"empty text", "", {{""}}},
        {"blank lines around", "\n \n a \n\n", {{"a"}}},
        // No quoting: quotes stay in the field and do not protect commas or line feeds.
        {"quoted comma splits", "\"a,b\",c", {{"\"a", "b\"", "c"}}},
        {"quoted line feed splits", "\"a\nb\"", {{"\"a"}, {"b\""}}},
        {"single quote kept", "it's,\"", {{"it's", "\""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvUtility::Parse(c.text), c.grid) << c.name;
}

TEST(CsvParse, LineLongerThanTheFirstIsRejectedByNumber) {
    struct Case {
        std::string text;
        std::string fragment;
    };
    const Case cases[] = {
        {"a,b\nc,d,e", "line 2 has 3 fields, more than the 2"},
        {"a\nb\nc,d", "line 3 has 2 fields"},
        // Counted in the text as given, before the leading blank lines are trimmed away.
        {"\n\na\nb,c", "line 4"},
        {"a,b\r\n,,\r\n", "line 2 has 3 fields"},
    };
    for (const auto& c : cases) {
        try {
            (void)CsvUtility::Parse(c.text);
            // Without this, a parse that returned normally would let the case pass unchecked.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(CsvParse, ATextAssetParsesAsItsText) {
    const engine::TextAsset inMemory("a, b\nc", "inline");
    EXPECT_EQ(CsvUtility::Parse(inMemory), CsvUtility::Parse(inMemory.text()));
    EXPECT_EQ(CsvUtility::Parse(inMemory), (CsvGrid{{"a", "b"}, {"c", missing}}));

    // Loaded by resource path; a bad line names the file as well as the line.
    const auto root = brimlo::test::TempPath("csv-content");
    std::filesystem::create_directories(root / "tables");
    std::ofstream(root / "tables" / "layout.csv") << "x,y\n1,2\n";
    std::ofstream(root / "tables" / "ragged.csv") << "x,y\n1,2,3\n";
    // The resource root is shared by the whole process, so it is saved here and put back after the
    // loads; later tests would otherwise look in a deleted folder.
    const auto original = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    const auto layout = engine::Resources::Require<engine::TextAsset>("tables/layout");
    EXPECT_EQ(CsvUtility::Parse(*layout), (CsvGrid{{"x", "y"}, {"1", "2"}}));
    try {
        (void)CsvUtility::Parse(*engine::Resources::Require<engine::TextAsset>("tables/ragged"));
        ADD_FAILURE() << "a ragged table parsed";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("ragged.csv: CSV line 2 has 3 fields"), std::string::npos) << e.what();
    }
    engine::Resources::SetRoot(original);
    std::filesystem::remove_all(root);
}

TEST(CsvWrite, CharGridRoundTripsWithATrailingEmptyColumn) {
    const auto path = brimlo::test::TempPath("grid.csv");
    CsvUtility::SaveAsCsv(sdk::CsvCharGrid{{'a', 'b'}, {'c', 'd'}}, path);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, "a,b,\nc,d,\n");
    // Every character is followed by a comma, so reading it back shows one more, empty, column.
    EXPECT_EQ(CsvUtility::Parse(text), (CsvGrid{{"a", "b", ""}, {"c", "d", ""}}));
    std::filesystem::remove(path);
}

TEST(CsvWrite, StringGridKeepsFirstCharacterOfEachCell) {
    const CsvGrid cells{{" hello", "\n\tw", "é!"}, {"", "  ", missing}};
    // Leading white space is skipped before the first character is taken, so "\n\tw" gives w. The
    // character é is longer than one byte in UTF-8 and must come out whole. Empty, blank and
    // missing cells still write their comma, which keeps the columns aligned.
    EXPECT_EQ(CsvUtility::ToCsv(cells), "h,w,é,\n,,,\n");
    EXPECT_EQ(CsvUtility::ToCsv(sdk::CsvCharGrid{}), "");
    // A row without cells still writes its line feed, while a grid without rows writes nothing.
    EXPECT_EQ(CsvUtility::ToCsv(sdk::CsvCharGrid{{}}), "\n");
}

TEST(CsvWrite, ReplacesEarlierContentAndReportsUnwritablePaths) {
    const auto path = brimlo::test::TempPath("replace.csv");
    CsvUtility::SaveAsCsv(CsvGrid{{"long", "row", "here"}, {"x", "y", "z"}}, path);
    // The second save is shorter on purpose: 3 bytes over the earlier 14. Any bytes left from the
    // first save would show in the comparison.
    CsvUtility::SaveAsCsv(sdk::CsvCharGrid{{'q'}}, path);
    EXPECT_EQ(ReadFile(path), "q,\n");
    std::filesystem::remove(path);

    // The file was just removed, so the target's parent folders do not exist and the save has to
    // throw.
    EXPECT_THROW(CsvUtility::SaveAsCsv(sdk::CsvCharGrid{{'q'}}, path / "no-such-folder" / "f.csv"),
                 std::runtime_error);
}

}  // namespace
