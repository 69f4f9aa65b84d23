/*
 * Keeps the level, mode and gold values in the default preference store, with a few helpers beside
 * them. No value is cached: the getters read the store and the setters write to it, so the key
 * strings are the only link between them, and changing one orphans saved data. Levels are kept per
 * mode, the enemy mode's key being the player's with "_ENEMY_MODE" added.
 */
#include "game/settings/Settings.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/support/GameRandom.h"

#include <algorithm>

namespace game {

namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }

// Unsigned arithmetic makes the multiplication wrap at 32 bits, and the cast to unsigned char
// keeps a negative char from flipping the upper bits. The name "a" gives 0xE40C292C, returned as
// -468965076.
constexpr std::int32_t ParameterId(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<std::int32_t>(h);
}

const std::string kCurrentLevel = "CurrentLevel";
const std::string kUnlockLevel = "UnlockLevel";

}  // namespace

const std::int32_t Settings::starIsActived = ParameterId("isActived");

// Pairs in a vector keep the numeric order; a map sorted by name would put "Skin10" before
// "Skin2".
const std::vector<std::pair<std::string, std::string>> Settings::skinTitles = {
    {"Skin1", "Doge"},    {"Skin2", "Mummy"},   {"Skin3", "Pumpkin"},       {"Skin4", "Jason"},
    {"Skin5", "Blue"},    {"Skin6", "Dracula"}, {"Skin7", "Frankenstein"},  {"Skin8", "Penguin"},
    {"Skin9", "RainBow"}, {"Skin10", "Elf"},    {"Skin11", "Rudolph"},      {"Skin12", "Santa"},
    {"Skin13", "Red"},    {"Skin14", "Yellow"}, {"Skin15", "Purple"},       {"Skin16", "Pink"},
    {"Skin17", "Skull"},
};

std::string Settings::GetSkinKey(const std::string& skinName) { return SKIN_PREFIX + skinName; }
void Settings::SetGold(int value) { Store().SetInt(userGold, value); }
int Settings::GetGold() { return Store().GetInt(userGold, 0); }
// The default is the bare name "Skin17", without the prefix that GetSkinKey adds to make
// "SKIN_Skin17".
std::string Settings::GetUsingSkinKey() { return Store().GetString(USING_SKIN_KEY, DEFAULT_SKIN); }
bool Settings::isDefaultSkin(const std::string& skinName) { return skinName == DEFAULT_SKIN; }

// The start object itself is left out: children A (with child B) and C give A, B, C.
std::vector<engine::GameObject*> Settings::GetChildObjects(engine::Transform& transform) {
    std::vector<engine::GameObject*> result;
    for (engine::Transform* child : transform.children()) {
        engine::Debug::Log(child->gameObject().name());
        result.push_back(&child->gameObject());
        if (child->childCount() > 0) {
            auto below = GetChildObjects(*child);
            result.insert(result.end(), below.begin(), below.end());
        }
    }
    return result;
}

int Settings::getRandomLevel(std::vector<int>& lstLevels) { return getRandomLevel(lstLevels, GameRandom::Engine()); }

int Settings::getRandomLevel(std::vector<int>& lstLevels, std::mt19937& random) {
    std::uniform_int_distribution<int> draw(0, MAX_LEVEL - 2);
    for (;;) {
        // The tries are random, so the list can be emptied while a number is still free: with 98
        // of the 99 numbers listed, all 100 draws miss about 36 % of the time. After clearing, the
        // next draw is returned. The result is not added to the list here.
        for (int attempt = 0; attempt < MAX_LEVEL; ++attempt) {
            int r = draw(random);
            if (std::find(lstLevels.begin(), lstLevels.end(), r) == lstLevels.end()) return r;
        }
        lstLevels.clear();
    }
}

int Settings::GetCurrentLevel_PlayMode() { return Store().GetInt(kCurrentLevel, 0); }

int Settings::GetCurrentLevel_PlayMode(const std::string& _gameMode) {
    if (_gameMode == PLAYER_MODE) return Store().GetInt(kCurrentLevel, 0);
    if (_gameMode == ENEMY_MODE) return Store().GetInt(kCurrentLevel + "_" + ENEMY_MODE, 0);
    return 0;
}

void Settings::SetCurrentLevel_PlayMode(int value) {
    SetCurrentLevel_PlayMode(Store().GetString(PLAYER_PREF_MODE, ""), value);
}

void Settings::SetCurrentLevel_PlayMode(const std::string& _gameMode, int value) {
    if (_gameMode == PLAYER_MODE) {
        Store().SetInt(kCurrentLevel, value);
    } else if (_gameMode == ENEMY_MODE) {
        Store().SetInt(kCurrentLevel + "_" + ENEMY_MODE, value);
    } else {
        Store().SetString(PLAYER_PREF_MODE, PLAYER_MODE);
    }
}

int Settings::GetUnlockLevel_PlayMode() { return GetUnlockLevel_PlayMode(Store().GetString(PLAYER_PREF_MODE, "")); }

int Settings::GetUnlockLevel_PlayMode(const std::string& _gameMode) {
    if (_gameMode == PLAYER_MODE) return Store().GetInt(kUnlockLevel, 0);
    if (_gameMode == ENEMY_MODE) return Store().GetInt(kUnlockLevel + "_" + ENEMY_MODE, 0);
    return 0;
}

void Settings::SetUnlockLevel_PlayMode(int value) {
    const std::string mode = Store().GetString(PLAYER_PREF_MODE, "");
    if (mode == PLAYER_MODE)
        Store().SetInt(kUnlockLevel, value);
    else if (mode == ENEMY_MODE)
        Store().SetInt(kUnlockLevel + "_" + ENEMY_MODE, value);
}

// Starts at 1, unlike the per-mode unlock counters above, which start at 0 under other keys.
int LevelSettings::GetUnlockedLevels() { return Store().GetInt(PLAYER_PREFS_UNLOCKED_LEVELS, 1); }

}  // namespace game
