// Level play of the shipped game, booted through the composition root: what the driver's answers
// cannot show (plates, the object count over many retries).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/tween/Tweens.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/obstacles/LaserTrapController.h"
#include "game/gameplay/obstacles/PipeController.h"
#include "game/gameplay/obstacles/PlateController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/map/Map.h"
#include "game/map/MapInventory.h"
#include "game/ui/GamePlayingPanel.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <memory>

namespace game {
namespace {

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        data = brimlo::test::TempPath("levels");
        std::filesystem::remove_all(data);
        BootOptions boot;
        boot.dataDir = data;
        boot.profile = ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";  // straight to the lobby: these are about the levels
        app = std::make_unique<App>(boot);
        loop = std::make_unique<engine::HeadlessDriver>();
        finger = std::make_unique<PlayDriver>(*loop);
        ASSERT_TRUE(finger->EnterPlay());
    }
    void TearDown() override {
        finger.reset();
        loop.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }
    // Plays the first shipped level that `has` says yes to; false when none does.
    bool PlayFirstLevelWhere(const std::function<bool()>& has) {
        for (int order = 1; PlayDriver::SelectMap(order, false); ++order) {
            loop->Frames(2);
            if (has()) return true;
        }
        return false;
    }
    static bool HasPlate() { return engine::GameObject::FindObjectOfType<PlateController>() != nullptr; }
    engine::Transform* Plate() {
        auto* plate = engine::GameObject::FindObjectOfType<PlateController>();
        return plate ? &plate->transform() : nullptr;
    }

    std::filesystem::path data;
    std::unique_ptr<App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;
    std::unique_ptr<PlayDriver> finger;
};

TEST_F(ShippedLevels, APlateMovesWhileAimingAndStopsWhereItIsOnceTheAttemptEnds) {
    ASSERT_TRUE(PlayFirstLevelWhere(HasPlate));
    ASSERT_NE(Plate(), nullptr);
    const glm::vec3 before = Plate()->position();
    loop->Frames(10);
    EXPECT_GT(glm::length(Plate()->position() - before), 0.1f) << "it moves before the throw";
    const ThrowResult result = finger->Throw(75.2f);
    ASSERT_TRUE(result.outcome == GamePlayState::Won || result.outcome == GamePlayState::Lost);
    const glm::vec3 stopped = Plate()->position();
    loop->Frames(30);
    EXPECT_EQ(Plate()->position(), stopped);
}

TEST_F(ShippedLevels, ARetryInFlightStopsTheOldPlatesBeforeTheLevelIsReplaced) {
    ASSERT_TRUE(PlayFirstLevelWhere(HasPlate));
    // Every tween but the in-game panel's tip pulse, which each map load starts anew.
    auto* panel = engine::GameObject::FindObjectOfType<GamePlayingPanel>();
    ASSERT_NE(panel, nullptr);
    auto levelTweens = [panel] { return engine::Tweens::ActiveCount() - engine::Tweens::ActiveCount(panel->tip()->transform()); };
    const int moving = levelTweens();
    ASSERT_GT(moving, 0);
    finger->Aim(75.2f);
    loop->Frame();
    finger->Release();
    loop->Frames(2);
    ASSERT_EQ(PlayDriver::Play()->CurrentState.Value(), GamePlayState::Running);
    PlayDriver::Play()->OnRetry();
    EXPECT_EQ(levelTweens(), 0) << "the old plate's tween ended with the flight";
    loop->Frame();
    EXPECT_EQ(levelTweens(), moving) << "the new plate moves";
}

TEST_F(ShippedLevels, AMirroringPlateFlipsItsObjectAtEachEnd) {
    ASSERT_TRUE(PlayFirstLevelWhere([] {
        auto* plate = engine::GameObject::FindObjectOfType<PlateController>();
        return plate && plate->_isAlphabet && plate->_timeMove == 1.5f;
    }));
    auto* plate = engine::GameObject::FindObjectOfType<PlateController>();
    ASSERT_NE(plate, nullptr);
    const float x = plate->transform().localScale().x;
    loop->Seconds(1.6);  // one leg takes 1.5 s
    EXPECT_FLOAT_EQ(plate->transform().localScale().x, -x);
    loop->Seconds(1.5);
    EXPECT_FLOAT_EQ(plate->transform().localScale().x, x);
}

TEST_F(ShippedLevels, AThousandRetriesLeaveTheObjectCountFlat) {
    // A level with a plate, a laser and a pipe, as many props as any.
    ASSERT_TRUE(PlayFirstLevelWhere([] {
        return HasPlate() && engine::GameObject::FindObjectOfType<LaserTrapController>() &&
               engine::GameObject::FindObjectOfType<PipeController>();
    }));
    GamePlay* play = PlayDriver::Play();
    loop->Frame();
    const std::size_t objects = engine::ObjectRegistry::Get().LiveCount();
    for (int i = 0; i < 1000; ++i) {
        play->OnRetry();
        loop->Frame();
    }
    EXPECT_EQ(engine::ObjectRegistry::Get().LiveCount(), objects);
    EXPECT_EQ(play->CurrentState.Value(), GamePlayState::Aiming);
}

TEST_F(ShippedLevels, TheHundredMapsComeInOrderThenTheEndlessPhaseReshufflesThem) {
    GamePlay* play = PlayDriver::Play();
    ASSERT_NE(play, nullptr);
    const int count = play->MapInventory()->maxLevel;
    ASSERT_EQ(count, 100);
    // As a player who skips every map would meet them.
    auto skip = [&] {
        play->Fire(GamePlayTrigger::SkipLevel);
        play->OnRetry();
    };
    std::set<std::string> names;
    for (int order = 1; order <= count; ++order) {
        const Map* map = play->MapInventory()->PlayingMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->order, order);
        EXPECT_EQ(map->MapPrefab, "Levels/LevelController" + std::to_string(order));
        EXPECT_EQ(play->levelText(), std::to_string(order));
        EXPECT_NE(play->currentMapController.Get(), nullptr) << map->Name() << " loads";
        names.insert(map->Name());
        if (order < count) skip();
    }
    EXPECT_EQ(names.size(), 100u);
    EXPECT_FALSE(engine::PreferenceStore::Default().HasKey(MapInventory::ON_MAX_LEVEL_KEY));

    // Past the last: the endless phase. The last map in table order keeps the highest order, so
    // the reshuffled first map is never the one just played; the number shown counts on.
    const std::string last = play->MapInventory()->PlayingMap()->Name();
    for (int more = 1; more <= 45; ++more) {
        skip();
        EXPECT_TRUE(engine::PreferenceStore::Default().HasKey(MapInventory::ON_MAX_LEVEL_KEY));
        EXPECT_EQ(play->levelText(), std::to_string(count + more));
        const Map* map = play->MapInventory()->PlayingMap();
        ASSERT_NE(map, nullptr);
        if (more == 1) {
            EXPECT_NE(map->Name(), last);
        }
        EXPECT_EQ(play->CurrentState.Value(), GamePlayState::Aiming);
    }
    // A hundred maps keep the stored keys a player already has: the marks of maps and themes,
    // the win points' balances, the last won map and the endless phase's mark.
    for (const auto& [key, value] : engine::PreferenceStore::Default().Entries()) {
        const bool known = key.rfind("Activated", 0) == 0 || key.rfind("Owned", 0) == 0 || key == "LastWonMapId" ||
                           key == MapInventory::ON_MAX_LEVEL_KEY || key.find_first_not_of("-0123456789") == std::string::npos ||
                           key == "showGDPR" || key == "IronSource_Consent" || key == "SoundOn" || key == "VibrationOn" ||
                           key == "UsingSkinName" || key == "UNLOCKED_LEVELS";
        EXPECT_TRUE(known) << "a new stored key: " << key;
    }
}

}  // namespace
}  // namespace game
