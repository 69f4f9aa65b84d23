// Labels in the draw list: from frame to frame the list keeps the storage of long labels and fills
// it again, each text and its look exactly as given, whatever the frame before held.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::TextItem;

// Builds the look handed over beside a text. Its own text is a decoy: AddText with a separate
// string must use that string, and "not this" would show up in the comparison if it leaked
// through.
TextItem Look(float size, std::uint8_t alpha = 255) {
    TextItem t;
    t.text = "not this";
    t.fontSize = size;
    t.color = {10, 20, 30, alpha};
    t.rectMin = {1.0f, 2.0f};
    t.rectMax = {30.0f, 40.0f};
    return t;
}

// Follows each text command's index into texts, so the result shows the labels in drawing order
// and not merely in storage order. An index out of range throws from at().
std::vector<std::string> Texts(const DrawList& frame) {
    std::vector<std::string> out;
    for (const DrawCommand& c : frame.commands)
        if (c.kind == DrawCommand::Kind::Text) out.push_back(frame.texts.at(c.text).text);
    return out;
}

TEST(DrawListText, FramesRefillKeptStorageWithExactlyTheirOwnTexts) {
    // Shared by all the frames, so that anything left over from an earlier one would show.
    DrawList frame;
    const std::vector<std::vector<std::string>> frames = {
        {"Drag to aim, release to throw", "1", "Bounce the roll home!"},
        {"short", "Drag to aim, release to throw, a longer one than before"},  // fewer and longer
        {"a", "b", "c", "Drag to aim"},                                         // more and shorter
        {},
    };
    for (const auto& texts : frames) {
        frame.Reset({100, 100}, engine::Color::Black());
        // The font size rises with the index (10, 11, 12), which exposes a look attached to the
        // wrong label.
        for (std::size_t i = 0; i < texts.size(); ++i) frame.AddText(texts[i], Look(10.0f + static_cast<float>(i)));
        EXPECT_EQ(Texts(frame), texts);
        // Stops the test on a mismatch, because the loop below indexes frame.texts by the expected
        // count.
        ASSERT_EQ(frame.texts.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FLOAT_EQ(frame.texts[i].fontSize, 10.0f + static_cast<float>(i));
            EXPECT_EQ(frame.texts[i].color.a, 255);
            EXPECT_EQ(frame.texts[i].rectMax, glm::vec2(30.0f, 40.0f));
        }
    }
}

TEST(DrawListText, BothWaysOfAddingMixInOneFrame) {
    DrawList frame;
    for (int i = 0; i < 3; ++i) {
        frame.Reset({100, 100}, engine::Color::Black());
        TextItem whole = Look(12.0f);
        // The number changes the text in each frame, so a label left from the frame before can't
        // pass.
        whole.text = "a label given whole, longer than a short string " + std::to_string(i);
        frame.AddText(whole);
        frame.AddText("Drag to aim, release to throw", Look(14.0f));
        EXPECT_EQ(Texts(frame), (std::vector<std::string>{whole.text, "Drag to aim, release to throw"}));
    }
}

TEST(DrawListText, EmptyInvisibleOrClippedAwayTextsAddNothing) {
    DrawList frame;
    frame.Reset({100, 100}, engine::Color::Black());
    frame.AddText("", Look(10.0f));
    frame.AddText("Drag to aim, release to throw", Look(10.0f, 0));
    // The clip runs from x = 5 to x = 5, so it has height but no width, and even a visible label
    // is dropped.
    frame.SetClip(engine::ClipRect{{5, 5}, {5, 20}});
    frame.AddText("Drag to aim, release to throw", Look(10.0f));
    EXPECT_TRUE(frame.texts.empty());
    EXPECT_TRUE(frame.commands.empty());
}

}  // namespace
