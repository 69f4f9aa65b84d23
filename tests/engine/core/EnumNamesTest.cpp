/*
 * Checks a fixed table that turns enum values into names and names back into values.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace {

enum class Fruit { Apple = 0, Pear = 1, Plum = 2 };
// Names stand in the order of the enum's values, so value 1 gives "Pear"; reordering one side
// alone breaks the match.
constexpr engine::EnumNames<Fruit, 3> kFruitNames{"Apple", "Pear", "Plum"};

TEST(EnumNames, NamesEachValueAndReadsEachNameBack) {
    for (Fruit f : {Fruit::Apple, Fruit::Pear, Fruit::Plum})
        EXPECT_EQ(kFruitNames.Parse(kFruitNames.Name(f)), f);
    EXPECT_EQ(kFruitNames.Name(Fruit::Pear), "Pear");
    static_assert(kFruitNames.Name(Fruit::Plum) == "Plum", "names are known while compiling");
}

TEST(EnumNames, AValueOutsideTheTableIsAQuestionMarkAndAnUnknownNameIsNone) {
    // The values just past either end of the table, 0 to 2.
    EXPECT_EQ(kFruitNames.Name(static_cast<Fruit>(3)), "?");
    EXPECT_EQ(kFruitNames.Name(static_cast<Fruit>(-1)), "?");
    for (const char* text : {"", "apple", "Apple ", "?", "Plums"})
        EXPECT_EQ(kFruitNames.Parse(text), std::nullopt) << text;
}

}  // namespace
