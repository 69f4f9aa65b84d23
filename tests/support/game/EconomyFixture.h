/*
 * Builds the registry and the manager on one holder object that stays inactive until both are
 * complete. SetUp has Author fill the tables, validates them, attaches the audio source and the
 * manager, and only then activates the holder and fetches the manager instance. The static Add
 * helpers for maps, themes, rewards and skins give a new settings object to the registry and index
 * the kept one by its id. The lookups near the end rebuild that id from a prefix and a name, so
 * tests need not hold on to pointers.
 */
#pragma once
// A game manager on a fresh store, over a small registry authored in code: five maps, the four
// themes, three rewards, two boy and two girl skins. A test fixture may author other tables.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/settings/Settings.h"
#include "game/manager/GameManager.h"
#include "game/map/MapSettings.h"
#include "game/registry/GameResources.h"
#include "game/reward/ProgressRewardSettings.h"
#include "game/skin/SkinSettings.h"
#include "game/theme/MapThemeSettings.h"
#include "sdk/entities/EntityId.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace game::test {

class EconomyFixture : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        brimlo::test::EngineFixture::SetUp();
        // The manager lives in the lobby scene, which its first frame finds already loaded.
        engine::SceneManager::RegisterScene(GameManager::LOBBY_SCENE, {});
        engine::SceneManager::LoadScene(GameManager::LOBBY_SCENE);
        holder = engine::GameObject::Create("GameManager");
        holder->SetActive(false);  // author the registry before anything wakes
        resources = holder->AddComponent<GameResources>();
        resources->registryPath.clear();
        Author(*resources);
        // Placed after Author so that tables written by an overriding fixture are checked too, and
        // before the manager is there to read them.
        resources->Validate("test registry");
        holder->AddComponent<engine::AudioSource>();  // the music's
        holder->AddComponent<GameManager>();
        holder->SetActive(true);
        manager = GameManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use manager
        // without a null check.
        ASSERT_NE(manager, nullptr);
    }

    // Called from SetUp, not from a constructor, so an override is reached and can use members set
    // in its own constructor. An override may call this version first and then adjust the entries.
    virtual void Author(GameResources& r) {
        const struct {
            const char* name;
            MapThemeEnum theme;
            bool mustOwn;
        } maps[] = {{"A", MapThemeEnum::Toilet, false},
                    {"B", MapThemeEnum::Football, true},
                    {"C", MapThemeEnum::Captain, false},
                    {"D", MapThemeEnum::Dog, true},
                    {"E", MapThemeEnum::Toilet, false}};
        int order = 1;
        // Orders count from 1, so A gets 1 and E gets 5. A and E share the Toilet theme, which
        // gives tests two maps under one theme.
        for (const auto& m : maps) AddMap(r, m.name, order++, m.theme, m.mustOwn);
        // Takes the first entry in the table's own iteration order, so at least one map must have
        // been added by now.
        r.DefaultMapSettings = r.AllMapSettings.begin()->second;
        for (MapThemeEnum t : {MapThemeEnum::Toilet, MapThemeEnum::Football, MapThemeEnum::Captain, MapThemeEnum::Dog})
            AddTheme(r, t);
        r.DefaultMapThemeSettings = r.AllMapThemeSettings.begin()->second;
        AddReward(r, "R1", 5, 1);
        AddReward(r, "R2", 8, 2);
        AddReward(r, "R3", 10, 3);
        r.DefaultProgressRewardSettings = r.AllProgressRewardSettings.begin()->second;
        // The skin defaults are picked by name through the returned pointer, so they do not depend
        // on table order.
        r.DefaultBoySkinSettings = AddSkin(r, "Skin4", SkinType::BOY);
        AddSkin(r, "Skin6", SkinType::BOY);
        r.DefaultGirlSkinSettings = AddSkin(r, "Skin13", SkinType::GIRL);
        AddSkin(r, "Skin14", SkinType::GIRL);
        AddSounds(r);
    }

    // Length of the burn sound, which a burning roll waits for before the level is lost.
    static constexpr float kBurnSeconds = 1.5f;

    // Every sound the game plays, as a short synthesised clip.
    static void AddSounds(GameResources& r) {
        std::vector<std::string> names = {Settings::BackGroundSound, Settings::LoseSound, Settings::WinSound,
                                          Settings::PaperOnFireSound, Settings::TapSound, Settings::NewMap};
        for (const auto* table : {&Settings::CatchSounds, &Settings::ThrowSounds})
            for (const std::string& name : *table) names.push_back(name);
        for (const std::string& name : names) {
            // Skips a sound that is listed twice or already has a clip, so the first entry stands.
            if (r.AllSoundClips.Contains(name)) continue;
            const std::string clip = "test " + name;
            const float seconds = name == Settings::PaperOnFireSound ? kBurnSeconds : 0.25f;
            engine::AudioClips::Register(engine::AudioClip::Tone(clip, 440.0f, seconds));
            // The table maps the game's sound name to a clip name, not to the clip itself, so the
            // clip is registered under that same name just above.
            r.AllSoundClips.Set(name, clip);
        }
    }

    static MapSettings* AddMap(GameResources& r, const std::string& name, int order, MapThemeEnum theme = MapThemeEnum::Toilet,
                               bool mustOwn = false) {
        auto settings = std::make_unique<MapSettings>();
        settings->map.SetName(name);
        settings->map.order = order;
        settings->map.Theme = theme;
        settings->map.MustOwnTheTheme = mustOwn;
        // The path ends in the order number: order 3 gives the prefix followed by "3".
        settings->map.MapPrefab = Map::LEVEL_TEMPLATE_PREFIX + std::to_string(order);
        // Ownership moves to the registry here. Use kept from now on, not settings; the returned
        // pointer is borrowed from the registry.
        MapSettings& kept = r.Adopt(std::move(settings));
        r.AllMapSettings.Set(kept.map.Id(), &kept);
        // The order is held both on the map and in this table, so a test that changes one must
        // change the other to keep them in step.
        r.MapOrders.Set(kept.map.Id(), order);
        return &kept;
    }
    static MapThemeSettings* AddTheme(GameResources& r, MapThemeEnum type) {
        auto settings = std::make_unique<MapThemeSettings>();
        settings->theme.Type = type;
        settings->theme.SetName(std::string(EnumName(type)));
        MapThemeSettings& kept = r.Adopt(std::move(settings));
        r.AllMapThemeSettings.Set(kept.theme.Id(), &kept);
        return &kept;
    }
    static ProgressRewardSettings* AddReward(GameResources& r, const std::string& name, int price, int order) {
        auto settings = std::make_unique<ProgressRewardSettings>();
        settings->progressReward.SetName(name);
        settings->progressReward.Price = price;
        settings->progressReward.Order = order;
        ProgressRewardSettings& kept = r.Adopt(std::move(settings));
        r.AllProgressRewardSettings.Set(kept.progressReward.Id(), &kept);
        r.MapRewardOrders.Set(kept.progressReward.Id(), order);
        return &kept;
    }
    static SkinSettings* AddSkin(GameResources& r, const std::string& name, SkinType type) {
        auto settings = std::make_unique<SkinSettings>();
        settings->skin.SetName(name);
        // Name and type are both set before Id() is read below, because SkinNamed finds a skin by
        // a hash of the two.
        settings->skin.type = type;
        SkinSettings& kept = r.Adopt(std::move(settings));
        r.AllSkinSettings.Set(kept.skin.Id(), &kept);
        return &kept;
    }

    // The text must match what the map's id is made from: "A" is looked up as the hash of "MapA".
    // Pass only names that were authored.
    Map& MapNamed(const std::string& name) { return resources->AllMapSettings.At(sdk::EntityIdHash("Map" + name))->map; }
    // The type is part of the id, so a boy skin and a girl skin of the same name are separate
    // entries.
    Skin& SkinNamed(const std::string& name, SkinType type) {
        return resources->AllSkinSettings.At(sdk::EntityIdHash("Skin" + std::string(EnumName(type)) + name))->skin;
    }
    ProgressReward& RewardNamed(const std::string& name) {
        return resources->AllProgressRewardSettings.At(sdk::EntityIdHash("ProgressReward" + name))->progressReward;
    }
    MapTheme& ThemeOf(MapThemeEnum type) {
        return resources->AllMapThemeSettings.At(sdk::EntityIdHash("MapTheme" + std::string(EnumName(type))))->theme;
    }
    // The stored keys that start with a prefix ("Owned", "Activated").
    std::vector<std::string> KeysStartingWith(const std::string& prefix) {
        std::vector<std::string> keys;
        // Searching backwards from position 0 can match only at the start, so "Owned" finds
        // "OwnedX" but not "NotOwned". An empty prefix matches every key.
        for (const auto& [key, value] : prefs().Entries())
            if (key.rfind(prefix, 0) == 0) keys.push_back(key);
        return keys;
    }

    // Non-owning pointers, null until SetUp fills them.
    engine::GameObject* holder = nullptr;
    GameResources* resources = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace game::test
