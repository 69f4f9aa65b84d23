// The driver on damaged content: a level whose numbers the physics could not take is a broken
// level (the throw is answered, nothing aborts), and a file the game cannot run without stops
// the boot with a reason every command that needs the game answers.
#include "support/apps/SimFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace brimlo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SimDamagedContent : public SimFixture {
protected:
    // A copy of the shipped content; returns the copy's root.
    fs::path CopyContent() {
        const fs::path content = folder / "content";
        fs::create_directories(folder);
        fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        options.contentDir = content;
        return content;
    }
    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << text;
    }
};

TEST_F(SimDamagedContent, ALevelWithNumbersThePhysicsCannotTakeIsABrokenLevelNotACrash) {
    // Each of these ended the process with the physics library's assertion on the first throw.
    // The second level: the first is one the game cannot start without (see the next test).
    const std::string kLevel = "Levels/LevelController2.json";
    const std::string thrower = R"("template": "prefabs/Thrower", "position": [-2, -7])";
    const struct {
        const char* what;
        std::string file;
        std::string from;
        std::string to;
    } cases[] = {
        {"thrower scale zero", kLevel, thrower, thrower + R"(, "scale": [0, 0])"},
        {"thrower scale one axis", kLevel, thrower, thrower + R"(, "scale": [0, 1])"},
        {"thrower scale huge", kLevel, thrower, thrower + R"(, "scale": [1e20, 1e20])"},
        {"thrower far out", kLevel, R"("position": [-2, -7])", R"("position": [3e38, 3e38])"},
        {"root scale zero", kLevel, R"("name": "Level2",)", R"("name": "Level2", "scale": [0, 1],)"},
        {"aim reach", kLevel, thrower, thrower + R"(, "fields": {"ThrowerController": {"_maxDistance": 1e-30}})"},
    };
    const fs::path content = CopyContent();
    const fs::path pristine = folder / "pristine";
    fs::copy(content, pristine, fs::copy_options::recursive);
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.reset();
        options.dataDir = folder / ("data" + std::to_string(++run));  // a new player each time
        fs::copy_file(pristine / c.file, content / c.file, fs::copy_options::overwrite_existing);
        Replace(content / c.file, c.from, c.to);
        Ask("frames 1");
        const json play = Ask("fire app Play");
        ASSERT_TRUE(play.value("permitted", false)) << play.dump();
        Ask("until play=Aiming 5");
        Ask("skip");
        ASSERT_EQ(Ask("state")["level"], "2");
        // Answered (a broken level has no thrower to throw with), and the frames go on.
        EXPECT_TRUE(Sim().Answer("throw 80").has_value());
        EXPECT_TRUE(Ask("wait 1").value("ok", false));
        const json log = Ask("log");
        EXPECT_NE(log.dump().find(fs::path(c.file).filename().string()), std::string::npos) << log.dump();
        EXPECT_EQ(Ask("state")["app"], "Playing");
        Ask("skip");  // the player goes on to the next level
        EXPECT_EQ(Ask("state")["level"], "3");
    }
}

TEST_F(SimDamagedContent, AFileTheGameCannotRunWithoutIsTheAnswerToEveryCommand) {
    const fs::path content = CopyContent();
    const fs::path scene = content / "scenes" / "_Game.json";
    fs::resize_file(scene, fs::file_size(scene) / 2);
    const json state = Ask("state");
    EXPECT_FALSE(state["ok"].get<bool>());
    EXPECT_EQ(Error(state).rfind("boot: the game cannot start: " + scene.string() + " cannot be used", 0), 0u)
        << Error(state);
    EXPECT_EQ(Error(Ask("fire app Play")), Error(state));
    EXPECT_TRUE(Ask("log")["ok"].get<bool>());
    EXPECT_TRUE(Ask("help")["ok"].get<bool>());
}

}  // namespace
}  // namespace brimlo::test
