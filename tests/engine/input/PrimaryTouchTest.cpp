/*
 * Plays scripted finger events into PrimaryTouch and compares the pointer event that each call
 * returns. The cases sit in a table: each one gets a fresh PrimaryTouch, while the steps inside it
 * share that object, since an answer depends on which fingers went down before.
 */
#include "engine/input/PrimaryTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PrimaryTouch;
using Feed = PrimaryTouch::Feed;

struct Step {
    char event;  // 'd' down, 'm' move, 'u' up, 'c' cancel
    // Not used by a cancel, which concerns all fingers at once; the table writes 0 there.
    int finger;
    Feed expected;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

// A finger drives only if no other was down when it landed. In the third case finger 1 lifts while
// 2 stays, so finger 3 is refused as well; once 2 and 3 have lifted, finger 4 drives.
TEST(PrimaryTouchTest, OnlyTheFirstFingerOnAnEmptyScreenDrivesThePointer) {
    const std::vector<Case> cases = {
        {"one finger: down, move, up", {{'d', 1, Feed::Down}, {'m', 1, Feed::Move}, {'u', 1, Feed::Up}}},
        {"a second finger is ignored while the first drives",
         {{'d', 1, Feed::Down}, {'d', 2, Feed::None}, {'m', 2, Feed::None}, {'m', 1, Feed::Move}, {'u', 2, Feed::None},
          {'m', 1, Feed::Move}, {'u', 1, Feed::Up}}},
        {"the second finger left after the first lifts does not take over",
         {{'d', 1, Feed::Down}, {'d', 2, Feed::None}, {'u', 1, Feed::Up}, {'m', 2, Feed::None}, {'d', 3, Feed::None},
          {'u', 2, Feed::None}, {'u', 3, Feed::None}, {'d', 4, Feed::Down}, {'u', 4, Feed::Up}}},
        {"moves and ups of fingers never down are ignored", {{'m', 5, Feed::None}, {'u', 5, Feed::None}, {'d', 5, Feed::Down}}},
        {"a repeated down of the driving finger is not a second press",
         {{'d', 1, Feed::Down}, {'d', 1, Feed::None}, {'u', 1, Feed::Up}, {'u', 1, Feed::None}}},
        {"a cancel lifts the pointer and forgets every finger",
         {{'d', 1, Feed::Down}, {'d', 2, Feed::None}, {'c', 0, Feed::Up}, {'c', 0, Feed::None}, {'d', 2, Feed::Down}}},
    };
    for (const Case& c : cases) {
        PrimaryTouch touch;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            Feed got = Feed::None;
            switch (s.event) {
                case 'd': got = touch.Down(s.finger); break;
                case 'm': got = touch.Move(s.finger); break;
                case 'u': got = touch.Up(s.finger); break;
                // Any letter other than d, m and u ends up here and counts as a cancel.
                default: got = touch.Cancel(); break;
            }
            EXPECT_EQ(got, s.expected) << c.name << ", step " << i << " (" << s.event << s.finger << ")";
        }
    }
}

}  // namespace
