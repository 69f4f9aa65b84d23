// The shipped content names only pictures, tiles, skeletons, animations and skins that exist: a
// renamed or missing file fails here, naming the file that asks for it and the name it asks for.
#include "engine/anim/SkeletonData.h"
#include "engine/core/Resources.h"
#include "game/settings/Settings.h"
#include "game/gameplay/obstacles/LaserTrigger.h"
#include "game/gameplay/obstacles/PipeTrigger.h"
#include "game/registry/GameResources.h"
#include "game/skin/Skin.h"
#include "game/skin/SkinSettings.h"
#include "game/theme/MapThemeEnum.h"
#include "game/ui/EndGamePanel.h"
#include "game/ui/GamePlayingPanel.h"
#include "game/ui/SettingsMenu.h"
#include "engine/setup/EngineComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Asked for on the first call and kept for the rest of the process, so a later change of the
// resource root is not seen here.
const fs::path& Content() {
    static const fs::path root = engine::Resources::Root();
    return root;
}

// Every JSON file of the shipped content (the test fixtures under content/test left out), parsed.
std::vector<std::pair<std::string, json>> ShippedJson() {
    std::vector<std::pair<std::string, json>> out;
    for (const auto& e : fs::recursive_directory_iterator(Content())) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Generic form gives forward slashes on every platform, which the prefix checks on "test/"
        // here and "registry/" in the picture test depend on.
        const std::string relative = fs::relative(e.path(), Content()).generic_string();
        if (relative.rfind("test/", 0) == 0) continue;
        std::ifstream in(e.path());
        // A file that is not valid JSON makes the parse throw, which fails whichever test asked
        // for the content.
        out.push_back({relative, json::parse(in)});
    }
    return out;
}

// Calls `visit` with every member of every object in the document, depth first.
void EachMember(const json& j, const std::function<void(const std::string&, const json&, const json& owner)>& visit) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The member is visited before its value is walked, and an array is handed over whole
            // before its elements. For {"a": [{"b": 1}]} the visitor gets "a" with the full array,
            // then "b" with 1. Plain values inside an array get no visit of their own.
            visit(it.key(), it.value(), j);
            EachMember(it.value(), visit);
        }
    } else if (j.is_array()) {
        for (const json& v : j) EachMember(v, visit);
    }
}

// Lets a key hold one name or a list of them. Anything that is not a string is passed over: ["A",
// 3, "B"] gives A and B, and a number or an object gives an empty list.
std::vector<std::string> Strings(const json& v) {
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_array())
        for (const json& s : v)
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// The name is relative to the sprites folder and has no extension. Names made in code have no
// file, so they must be listed here or every use of them is reported as missing.
bool SpriteExists(const std::string& name) {
    static const std::set<std::string> generated = {"White", "Dash", "Disc"};  // made in code by the engine
    return generated.contains(name) || fs::exists(Content() / "sprites" / (name + ".png"));
}

// These are the prefixes of the themed wall tiles. A theme left out here has its tiles taken for
// base tiles, each of which then needs a variant in all the listed themes.
const std::vector<std::string>& ThemeNames() {
    static const std::vector<std::string> names = {"Toilet", "Football", "Captain", "Dog"};
    return names;
}

// The tests walk the parsed content, look up each name found, and collect what is absent in
// `missing`. Comparing that list with an empty one at the end prints all the absent names in one
// run instead of stopping at the first. The tests that count what they looked at also require a
// minimum, because a walk that finds nothing would otherwise pass.
class ShippedArt : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
    }
    static std::shared_ptr<const engine::SkeletonData> Skeleton(const std::string& path) {
        return engine::Resources::Require<engine::SkeletonData>(path);
    }
};

TEST_F(ShippedArt, EveryPictureTheContentOrTheScreensNameIsDrawn) {
    // Keys whose values name sprites: images, tiles, particles, skeleton attachments, the theme
    // tables of plates, props and the end-of-level panel, the joystick's textures.
    const std::set<std::string> spriteKeys = {"sprite", "PlateSprite", "sprites", "ringTexture", "knobTexture", "texture",
                                              "ProgressFillImages", "ProgressBackgroundImages", "EndGameImage"};
    // In the registry, the pictures of skins, themes and rewards.
    const std::set<std::string> registryKeys = {"Image", "RewardImage"};
    std::vector<std::string> missing;
    int checked = 0;
    for (const auto& entry : ShippedJson()) {
        const std::string& file = entry.first;
        const json& doc = entry.second;
        const bool registry = file.rfind("registry/", 0) == 0;
        EachMember(doc, [&](const std::string& key, const json& value, const json&) {
            // "Image" and "RewardImage" count as sprite names only in files under registry/; the
            // other keys count wherever they appear.
            if (!spriteKeys.contains(key) && !(registry && registryKeys.contains(key))) return;
            for (const std::string& name : Strings(value)) {
                // An empty name asks for no picture, so it is neither looked up nor counted.
                if (name.empty()) continue;
                ++checked;
                if (!SpriteExists(name)) missing.push_back(file + ": " + key + " '" + name + "'");
            }
        });
    }
    // The settings buttons the menus and the in-game panel switch between.
    for (bool on : {true, false}) {
        // These names are built in code and stand in no content file, so the walk above cannot
        // meet them. Two bases in two states give four lookups.
        for (const char* base : {SettingsMenu::SOUND_SPRITE_NAME, SettingsMenu::VIBRATE_SPRITE_NAME}) {
            const std::string name = SettingsMenu::SpritePath(base, on);
            ++checked;
            if (!SpriteExists(name)) missing.push_back("SettingsMenu: '" + name + "'");
        }
        const std::string music = std::string(GamePlayingPanel::SOUND_SPRITE) + (on ? "On" : "Off");
        if (!SpriteExists(music)) missing.push_back("GamePlayingPanel: '" + music + "'");
    }
    // Guards against a wrong folder or a renamed key, which would leave the list of missing names
    // empty for lack of anything to check.
    EXPECT_GT(checked, 300) << "the walk found the content's pictures";
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ShippedArt, EveryWallTileHasAVariantInEveryThemeAndEveryLevelsTilesExist) {
    const fs::path folder = Content() / "PurpleTile";
    std::set<std::string> tiles;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".json") tiles.insert(e.path().stem().string());
    // A tile is themed when its name starts with a theme and an underscore; every other tile is a
    // base.
    auto themed = [](const std::string& tile) {
        for (const std::string& t : ThemeNames())
            if (tile.rfind(t + "_", 0) == 0) return true;
        return false;
    };
    std::vector<std::string> missing;
    int bases = 0;
    // A base tile named Brick would need Toilet_Brick, Football_Brick, Captain_Brick and Dog_Brick
    // beside it. Themed tiles are skipped, or each would need variants of its own.
    for (const std::string& tile : tiles) {
        if (themed(tile)) continue;
        ++bases;
        for (const std::string& t : ThemeNames())
            if (!tiles.contains(t + "_" + tile)) missing.push_back("PurpleTile/" + t + "_" + tile + " (the " + t + " look of " + tile + ")");
    }
    EXPECT_GE(bases, 1);
    for (const auto& entry : ShippedJson()) {
        const std::string& file = entry.first;
        EachMember(entry.second, [&](const std::string& key, const json& value, const json&) {
            if (key != "legend") return;
            // The path is what follows the first space: in "X PurpleTile/Name" the space is at 1,
            // so it starts at 2. An entry with no space is used whole, because npos + 1 wraps
            // round to 0.
            for (const std::string& entry : Strings(value)) {
                // "X PurpleTile/Name": a layout symbol and the tile asset it lays.
                const std::string path = entry.substr(entry.find(' ') + 1);
                if (!fs::exists(Content() / (path + ".json"))) missing.push_back(file + ": legend tile '" + path + "'");
            }
        });
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ShippedArt, EveryAnimationNamedBesideASkeletonIsInIt) {
    // Components that play animations of the skeleton on their own object, with the fields that
    // name them when authored and the names they play when not.
    const LaserTrigger laser;
    // Built on their own, outside any scene, only to read the animation names their fields start
    // with. A changed default is therefore checked without touching this test.
    const PipeTrigger pipe;
    const std::vector<std::pair<std::string, std::vector<std::string>>> defaults = {
        {"LaserTrigger", {laser._idleAnimation, laser._activatedAnimation}},
        {"PipeTrigger", {pipe._blowInAnimation, pipe._blowOutAnimation}}};
    std::vector<std::string> missing;
    int checked = 0;
    for (const auto& entry : ShippedJson()) {
        const std::string& file = entry.first;
        const json& doc = entry.second;
        // A skeleton file describes bones and animations, not objects that play them.
        if (doc.contains("bones")) continue;  // a skeleton itself
        EachMember(doc, [&](const std::string& key, const json& components, const json&) {
            if (key != "components" || !components.is_array()) return;
            // The skeleton is found in a pass of its own, since the component that names an
            // animation may come before the one that holds the skeleton. If several components
            // name one, the last wins.
            std::string skeleton;
            for (const json& c : components)
                if (c.contains("fields") && c["fields"].contains("skeletonData")) skeleton = c["fields"]["skeletonData"].get<std::string>();
            if (skeleton.empty()) return;
            auto data = Skeleton(skeleton);
            // An empty name is accepted as no animation, though it still adds to the count.
            auto expect = [&](const std::string& owner, const std::string& name) {
                ++checked;
                if (!name.empty() && !data->FindAnimation(name)) missing.push_back(file + ": " + owner + " '" + name + "' not in " + skeleton);
            };
            for (const json& c : components) {
                const std::string type = c.value("type", "");
                const json fields = c.value("fields", json::object());
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    const std::string& field = it.key();
                    // Three spellings name an animation: exactly "animationName", a "_animation"
                    // start, or an "Animation" ending. "_idleAnimation" has 14 letters, so the
                    // last 9 are cut from position 5 and match. The size check comes first because
                    // a shorter name would make the subtraction wrap round.
                    const bool names = field == "animationName" || field.rfind("_animation", 0) == 0 ||
                                       (field.size() > 9 && field.substr(field.size() - 9) == "Animation");
                    if (names && it->is_string()) expect(type + "." + field, it->get<std::string>());
                }
                // The defaults are checked for each such component, even one whose fields name
                // other animations, so a skeleton used with a LaserTrigger or PipeTrigger needs
                // both sets.
                for (const auto& [withDefaults, names] : defaults)
                    if (type == withDefaults)
                        for (const std::string& name : names) expect(type + " (default)", name);
            }
        });
    }
    EXPECT_GT(checked, 30);
    // The end-of-level panel's characters, by theme: the boy's and the girl's victory and
    // failure animations, and the dog's.
    const EndGamePanel panel;
    // The panel picks these names in code, so the content walk does not find them. Both children
    // are held to the same list, including the victory names read from the panel itself.
    for (const char* character : {"skeletons/Boy", "skeletons/Girl"}) {
        auto data = Skeleton(character);
        for (const std::string& name : panel.boyVictory())
            if (!data->FindAnimation(name)) missing.push_back(std::string("EndGamePanel victory: '") + name + "' not in " + character);
        for (const char* name : {"Lose", "Hurt cry", "Happy", "Resuilt Win", "None"})
            if (!data->FindAnimation(name)) missing.push_back(std::string("EndGamePanel: '") + name + "' not in " + character);
    }
    // The dog has a shorter list of its own, and its defeat animation is "Resuilt Lose" where the
    // children use "Lose". The spelling has to match the skeleton file letter for letter.
    auto dog = Skeleton("skeletons/Dog");
    for (const char* name : {"Resuilt Win", "Resuilt Lose", "None"})
        if (!dog->FindAnimation(name)) missing.push_back(std::string("EndGamePanel dog: '") + name + "' not in skeletons/Dog");
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ShippedArt, TheNoneAnimationShowsNothing) {
    // The end-of-level panel gives both children "None" on Dog maps, where only the dog shows.
    for (const char* path : {"skeletons/Boy", "skeletons/Girl", "skeletons/Dog"}) {
        auto data = Skeleton(path);
        const engine::AnimationData* none = data->FindAnimation("None");
        ASSERT_NE(none, nullptr) << path;
        std::set<int> hidden;
        // A slot counts as hidden when its first attachment key is at time 0 and carries no name.
        // A slot the animation does not touch, or one first cleared later, is not counted.
        for (const engine::SlotTimelines& t : none->slots)
            if (!t.attachment.empty() && t.attachment.front().time == 0.0f && !t.attachment.front().name) hidden.insert(t.slot);
        // Being a set, `hidden` counts a slot once even if several timelines address it, so equal
        // sizes mean that no slot was left out. With 20 slots and 19 hidden the test fails.
        EXPECT_EQ(hidden.size(), data->slots().size()) << path << ": every slot hidden from the first frame";
    }
}

TEST_F(ShippedArt, EverySkinTheGameAsksForIsInBothCharacters) {
    auto* holder = engine::GameObject::Create("Resources");
    auto* resources = holder->AddComponent<GameResources>();
    // The skin settings are read from this component next, so a failed load must stop the test
    // here; an empty table would drop those skins from the check unnoticed.
    ASSERT_TRUE(resources->IsLoaded());
    std::vector<std::string> names;
    // Names are gathered from the registry, the themes' costumes, the default and the titles. One
    // found in several sources is simply looked up again, so a missing skin may be listed more
    // than once.
    for (const auto& [id, settings] : resources->AllSkinSettings) names.push_back(settings->skin.Name());
    // The themes' own costumes (Football's prefix and Skin1, Captain's Skin2 and Skin3, Dog's Skin17),
    // the default skin and every titled skin.
    for (const char* name : {"Football_Skin1", "Skin2", "Skin3", "Skin17"}) names.push_back(name);
    names.push_back(Settings::DEFAULT_SKIN);
    for (const auto& [name, title] : Settings::skinTitles) names.push_back(name);
    std::vector<std::string> missing;
    // Each name is asked of both characters, so a skin drawn for only one of them is reported with
    // the path of the other.
    for (const char* path : {"skeletons/Boy", "skeletons/Girl"}) {
        auto data = engine::Resources::Require<engine::SkeletonData>(path);
        for (const std::string& name : names)
            if (!data->FindSkin(name)) missing.push_back(std::string(path) + ": no skin '" + name + "'");
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
