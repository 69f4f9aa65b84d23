/*
 * SetUp registers the component types and tiles, runs the base fixture's SetUp, then installs
 * listeners that record what level play asks for and announces. A test calls StartGameScene
 * itself, because SetUp does not create the scene. After that the helpers read and drive play
 * through the GamePlay singleton, and the recorded lists show what happened, in order. TearDown
 * detaches the listeners before the base fixture goes down.
 */
#pragma once
// A game scene over the economy fixture's registry: a camera, the level play with its audio
// source and joystick, and test level templates for the maps (content/test/levels).
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/setup/EngineComponents.h"
#include "engine/reactive/EventBroker.h"
#include "engine/render/Camera.h"
#include "engine/render/TileBase.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/gameplay/events/LoadMapEvent.h"
#include "game/gameplay/events/PanelUIEvent.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/manager/ManagerComponents.h"
#include "sdk/ads/IInterstitialRequester.h"
#include "support/game/EconomyFixture.h"

#include <string>
#include <vector>

namespace game::test {

// Records the interstitials level play asks for.
class RecordingInterstitials : public sdk::IInterstitialRequester {
public:
    // The answer level play gets from IsShowInterWhenLose; a test sets it to true to take the
    // other case.
    bool showWhenLose = false;
    std::vector<std::pair<int, std::string>> requests;
    bool IsShowInterWhenLose() const override { return showWhenLose; }
    void ShowInterstitialAd(int levelIndex, const std::string& placement) override {
        // Only the request is kept, as level index and placement in call order; no ad is
        // simulated.
        requests.emplace_back(levelIndex, placement);
    }
};

class PlayFixture : public EconomyFixture {
protected:
    static constexpr const char* PLAIN_LEVEL = "test/levels/Plain";
    static constexpr const char* GAME_SCENE = "test/levels/GameScene";

    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterManagerComponents();
        game::RegisterGameplayComponents();
        game::RegisterMechanicsComponents();
        RegisterTiles();
        // manager is used just below, so the base SetUp has to come before the inventories are
        // renewed.
        EconomyFixture::SetUp();
        manager->RenewPlayInventories();
        // The provider and both subscriptions capture this fixture, so they must not outlive it;
        // TearDown removes all three.
        sdk::InterstitialRequesters::SetProvider([this] { return &ads; });
        loadMaps = engine::EventBroker::Receive<game::LoadMapEvent>().Subscribe(
            [this](const game::LoadMapEvent& e) { levelTexts.push_back(e.levelText); });
        // Each panel event is stored with the engine time at which it arrived, so a test can check
        // delays as well as order.
        panels = engine::EventBroker::Receive<game::PanelUIEvent>().Subscribe(
            [this](const game::PanelUIEvent& e) { panelEvents.emplace_back(e.PanelEventName, engine::Time::time()); });
    }
    void TearDown() override {
        sdk::InterstitialRequesters::SetProvider({});
        loadMaps.Dispose();
        panels.Dispose();
        EconomyFixture::TearDown();
    }

    // Every map plays the plain test level unless a test says otherwise; no map needs its theme.
    void Author(GameResources& r) override {
        // The base fills the registry first; the loop then overwrites the prefab and theme rule of
        // the maps it finds there.
        EconomyFixture::Author(r);
        for (const auto& [id, settings] : r.AllMapSettings) {
            settings->map.MapPrefab = PLAIN_LEVEL;
            settings->map.MustOwnTheTheme = false;
        }
    }

    static void RegisterTiles() {
        // Registered tiles outlast a single test, so finding Wall is taken to mean that the whole
        // set is present.
        if (engine::TileAssets::Find("Wall")) return;
        // An underscore in the name selects the second argument: Dog_Wall gets "PurpleTile", while
        // Wall and Brick get an empty string.
        for (const char* name : {"Wall", "Brick", "Dog_Wall", "Football_Wall"})
            engine::TileAssets::Register(std::make_shared<engine::Tile>(name, nullptr),
                                         std::string(name).find('_') == std::string::npos ? "" : "PurpleTile");
    }

    // The game scene's objects as a template authors them (content/test/levels/GameScene).
    game::GamePlay* StartGameScene() {
        // The template must contain "Main Camera" and "GamePlay/Joystick", since both lookups are
        // dereferenced without a check. The stored pointers do not own these objects.
        engine::GameObject* scene = engine::Instantiate(engine::Resources::Require<engine::ObjectTemplate>(GAME_SCENE));
        camera = scene->transform().Find("Main Camera")->gameObject().GetComponent<engine::Camera>();
        joystick = &scene->transform().Find("GamePlay/Joystick")->gameObject();
        return game::GamePlay::Instance();
    }

    // The helpers that go through GamePlay::Instance() need StartGameScene to have run first;
    // WinPoints reads the manager's wallet instead.
    game::LevelController* Level() { return game::GamePlay::Instance()->currentMapController.Get(); }
    float WinPoints() { return manager->Wallet()->DefaultAccount().Balance().Value(); }
    game::GamePlayState State() { return game::GamePlay::Instance()->CurrentState.Value(); }
    game::GamePlayState Previous() { return game::GamePlay::Instance()->PreviousState.Value(); }
    const Map& Playing() { return *game::GamePlay::Instance()->MapInventory()->PlayingMap(); }

    // Throws and ends the flight the given way, as the thrower and the receiver would.
    void Attempt(game::GamePlayTrigger end) {
        // Both triggers fire within one call, so no frame runs between the throw and its end.
        auto* play = game::GamePlay::Instance();
        play->Fire(game::GamePlayTrigger::Throw);
        play->Fire(end);
    }

    RecordingInterstitials ads;
    engine::Camera* camera = nullptr;
    engine::GameObject* joystick = nullptr;
    std::vector<std::string> levelTexts;
    std::vector<std::pair<std::string, double>> panelEvents;
    engine::Subscription loadMaps, panels;
};

}  // namespace game::test
