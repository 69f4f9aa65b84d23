/*
 * Checks the engine's exception types and how failures are reported. Each type must be catchable
 * both as the engine's own error and as its standard category, with the same message. The other
 * tests look at what the messages and the log say, and that a failure leaves the rest working.
 */
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>

namespace {

using brimlo::test::EngineFixture;

// Category is named by the caller and E is deduced, so the casts start from the concrete type.
template <class Category, class E>
void ExpectInFamilyAndCategory(const E& error) {
    const engine::Error* family = dynamic_cast<const engine::Error*>(&error);
    ASSERT_NE(family, nullptr);
    EXPECT_STREQ(family->what(), "what and where");
    EXPECT_NE(dynamic_cast<const Category*>(&error), nullptr);
    // This cast compiles only if the type has a single std::exception base; with two it would be
    // ambiguous and a catch of std::exception would miss it.
    EXPECT_STREQ(static_cast<const std::exception&>(error).what(), "what and where");
}

TEST(ErrorFamily, EveryMemberIsAnEngineErrorAndKeepsItsStandardCategory) {
    ExpectInFamilyAndCategory<std::logic_error>(engine::InvalidOperationError("what and where"));
    ExpectInFamilyAndCategory<std::out_of_range>(engine::OutOfRangeError("what and where"));
    ExpectInFamilyAndCategory<std::runtime_error>(engine::ContentError("what and where"));
    ExpectInFamilyAndCategory<std::runtime_error>(engine::StorageError("what and where"));
    try {
        throw engine::StorageError("preference store /x/prefs.db: disk full");
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "preference store /x/prefs.db: disk full");
    }
}

class Errors : public EngineFixture {};

TEST_F(Errors, ALayerOutsideTheRangeNamesTheObjectAndTheLayer) {
    auto* root = engine::GameObject::Create("Level");
    auto* wall = engine::GameObject::Create("Wall");
    // The parent is set so that the message has to give the path "Level/Wall" and not just the
    // object's own name.
    wall->transform().SetParent(&root->transform());
    // -1 and 32 lie just outside the accepted range, whose upper end, 31, is tried at the end.
    for (int layer : {-1, 32, 1000}) {
        try {
            wall->SetLayer(layer);
            ADD_FAILURE() << "layer " << layer << " was taken";
        } catch (const engine::OutOfRangeError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("'Level/Wall'"), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(layer)), std::string::npos) << message;
        }
    }
    // Three refused calls have left the layer at its starting value.
    EXPECT_EQ(wall->layer(), 0);
    wall->SetLayer(31);
    EXPECT_EQ(wall->layer(), 31);
}

TEST_F(Errors, GuardedAtNamesTheCallSiteOnlyWhenItFails) {
    int named = 0;
    // Counts its own calls, which shows that the text for the call site is built only on failure:
    // still 0 after the good call, 1 after the throwing one.
    auto where = [&] {
        ++named;
        return std::string("the call site");
    };
    EXPECT_TRUE(engine::GuardedAt(where, [] {}));
    EXPECT_EQ(named, 0);
    EXPECT_FALSE(engine::GuardedAt(where, [] { throw engine::ContentError("missing entry"); }));
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(log.Contains("the call site: missing entry", engine::LogLevel::Error));
}

TEST_F(Errors, AConsoleSinkThatThrowsDoesNotStopTheLineOrTheOtherSinks) {
    // The throwing sink is added after the fixture's log and before the second capture, so there
    // is a capture made on each side of it.
    const int bad = engine::Debug::AddSink([](const engine::LogLine&) { throw std::runtime_error("sink failed"); });
    engine::LogCapture after;
    EXPECT_NO_THROW(engine::Debug::Log("a line"));
    // Removed before the checks, so that nothing logged later runs into it.
    engine::Debug::RemoveSink(bad);
    EXPECT_TRUE(log.Contains("a line", engine::LogLevel::Info));
    EXPECT_TRUE(after.Contains("a line", engine::LogLevel::Info));
}

}  // namespace
