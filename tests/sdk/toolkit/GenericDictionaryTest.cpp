/*
 * Exercises a dictionary that keeps its records in a public list next to a lookup from key to list
 * position. Most tests change the dictionary and then compare the list, since a stale position
 * shows up as a write to the wrong record. The loading tests assign the list directly and call
 * OnAfterDeserialize, which must run before lookups reflect the new records. The remaining tests
 * cover error results and copying into an array.
 */
#include "sdk/toolkit/GenericDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using Dict = sdk::GenericDictionary<std::string, int>;
using Pair = Dict::KeyValuePair;

// Gives positions a=0, b=1 and c=2, which the tests below rely on.
Dict Abc() {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    return d;
}

TEST(GenericDictionary, WritingAnExistingKeyUpdatesItsRecordInPlace) {
    Dict d = Abc();
    // An existing key is overwritten at its position; an unknown key such as "z" is appended.
    d["b"] = 20;
    d["z"] = 26;
    EXPECT_EQ(d.list, (std::vector<Pair>{{"a", 1}, {"b", 20}, {"c", 3}, {"z", 26}}));
    EXPECT_EQ(d["b"], 20);
    EXPECT_EQ(d.Count(), 4u);
}

TEST(GenericDictionary, RemoveShiftsTheRecordedPositionsAfterIt) {
    Dict d = Abc();
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    // Removing "a" moves b from position 1 to 0 and c from 2 to 1. With the old positions, writing
    // c would land past the end of the list and writing b would overwrite c's record.
    d["c"] = 30;
    d["b"] = 20;
    EXPECT_EQ(d.list, (std::vector<Pair>{{"b", 20}, {"c", 30}}));
    EXPECT_FALSE(d.ContainsKey("a"));
}

TEST(GenericDictionary, LoadingARepeatedKeyKeepsTheFirstAndEveryRecord) {
    Dict d;
    d.list = {{"k", 1}, {"k", 2}, {"j", 3}};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.KeyCollision());
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d["k"], 1);
    EXPECT_EQ(d.list.size(), 3u);

    // The stray record sits between the indexed ones; removing "k" must still leave "j" writable
    // at its own record.
    EXPECT_TRUE(d.Remove("k"));
    // Removing "k" erases the record at 0 and leaves {"k", 2}, which has no index entry. The
    // position of "j" must drop from 2 to 1 although only one key was indexed before it.
    d["j"] = 9;
    EXPECT_EQ(d.list, (std::vector<Pair>{{"k", 2}, {"j", 9}}));

    // A clean list loads without the flag.
    d.list = {{"x", 1}};
    // Loading again replaces the old index, so "j" is no longer among the keys.
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.KeyCollision());
    EXPECT_EQ(d.Keys(), std::vector<std::string>{"x"});
}

TEST(GenericDictionary, LoadingAMissingKeyFlagsACollision) {
    // An optional key stands in for a null key: the record is skipped on load and flagged, whereas
    // Add throws.
    sdk::GenericDictionary<std::optional<int>, int> d;
    d.list = {{std::nullopt, 1}, {5, 2}};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.KeyCollision());
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_EQ(d[5], 2);
    EXPECT_THROW(d.Add(std::nullopt, 3), std::invalid_argument);
}

TEST(GenericDictionary, DictionaryErrorsChangeNothing) {
    Dict d = Abc();
    EXPECT_THROW(d.Add("a", 100), std::invalid_argument);
    EXPECT_THROW((void)d.At("nope"), std::out_of_range);
    // Removing by pair needs the value to match too; "a" holds 1, so nothing is removed.
    EXPECT_FALSE(d.Remove(Pair{"a", 99}));
    EXPECT_EQ(d.list, Abc().list);
    EXPECT_EQ(d["a"], 1);

    EXPECT_TRUE(d.Contains(Pair{"b", 2}));
    EXPECT_TRUE(d.Remove(Pair{"b", 2}));
    int value = 0;
    EXPECT_FALSE(d.TryGetValue("b", value));
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, 3);

    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.list.empty());
    d["a"] = 5;  // nothing of the old positions remains
    EXPECT_EQ(d.list, (std::vector<Pair>{{"a", 5}}));
}

TEST(GenericDictionary, CopyTo) {
    Dict d = Abc();
    struct Case {
        bool nullArray;
        std::size_t size;
        int index;
        const char* message;
    };
    const Case failures[] = {
        {true, 0, 0, "The array cannot be null."},
        {false, 5, -1, "The starting array index cannot be negative."},
        {false, 4, 2, "The destination array has fewer elements than the collection."},
        {false, 2, 0, "The destination array has fewer elements than the collection."},
        {false, 3, 9, "The destination array has fewer elements than the collection."},
    };
    for (const auto& c : failures) {
        std::vector<Pair> array(c.size);
        try {
            d.CopyTo(c.nullArray ? nullptr : &array, c.index);
            ADD_FAILURE() << c.message;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
            // The negative index is the one case that must throw out_of_range; the others must
            // throw some other exception type.
            const bool outOfRange = dynamic_cast<const std::out_of_range*>(&e) != nullptr;
            EXPECT_EQ(outOfRange, c.index < 0) << c.message;
        }
    }

    std::vector<Pair> array(5, Pair{"-", -1});
    d.CopyTo(&array, 1);
    EXPECT_EQ(array.front(), (Pair{"-", -1}));
    EXPECT_EQ(array.back(), (Pair{"-", -1}));
    // Slots 1 to 3 receive the three records and the end slots keep their filler. The search does
    // not depend on the order of the copies.
    std::vector<Pair> copied(array.begin() + 1, array.begin() + 4);
    for (const auto& [key, value] : d)
        EXPECT_NE(std::find(copied.begin(), copied.end(), Pair{key, value}), copied.end()) << key;

    Dict empty;
    std::vector<Pair> none;
    // Zero records fit into an array of size zero, so index 0 is accepted here.
    EXPECT_NO_THROW(empty.CopyTo(&none, 0));
}

}  // namespace
