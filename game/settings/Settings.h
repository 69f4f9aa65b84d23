#pragma once
// Fixed names that tie code to authored content (tags, sound names, the mixer parameter), a few
// limits, the skin titles, and the stored level, mode and gold counters.
#include "engine/core/GameObject.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace game {

class Settings {
public:
    Settings() = delete;

    enum class HOME_PANNEL { HOME = 0, SHOP = 1 };
    enum class GAME_MODE { PLAYER_MODE = 0, ENEMY_MODE = 1 };

    // Object tags.
    static inline const std::string toiletPaperTag = "ToiletPaper";
    static inline const std::string BlockTag = "Block";
    static inline const std::string ReceiverTag = "Receiver";
    static inline const std::string ThrowerTag = "Thrower";
    static inline const std::string LaserTag = "Laser";
    static inline const std::string SawTag = "Saw";
    static inline const std::string GoalTag = "Goal";
    static inline const std::string PlateTag = "Plate";

    // Sound names (keys of the sound clip table), per theme number where there are four.
    static inline const std::string BackGroundSound = "Music background";
    static inline const std::array<std::string, 4> CatchSounds = {"Catch", "Goal", "Catch", "Dog hurt"};
    static inline const std::array<std::string, 4> ThrowSounds = {"Throw", "Football kick", "Throw", "Bee fly"};
    static inline const std::string LoseSound = "Round fail";
    static inline const std::string WinSound = "Round win";
    static inline const std::string PaperOnFireSound = "Paper on fire";
    static inline const std::string TapSound = "Tap";
    static inline const std::string NewMap = "New map";
    static inline const std::string PaperHitSound = "";
    // The roll's bounce off a wall: its own short knock (the paper-hit name above stays unused).
    static inline const std::string WallHitSound = "Wall hit";

    static inline const std::string AudioMixer = "Master";
    static constexpr int MAX_LEVEL = 100;
    static inline const std::string userGold = "Gold";
    static inline const std::string USING_SKIN_KEY = "UsingSkinName";
    static inline const std::string PLAYER_PREF_MODE = "PLAYER_PREF_MODE";
    static inline const std::string PLAYER_MODE = "PLAYER_MODE";
    static inline const std::string ENEMY_MODE = "ENEMY_MODE";
    static constexpr HOME_PANNEL homePanelLoad = HOME_PANNEL::HOME;
    static constexpr int scorePerStar = 10;
    // Our animation parameters are identified by the 32-bit FNV-1a hash of their name.
    static const std::int32_t starIsActived;
    static inline const std::string LevelDataKey = "LevelData";
    static inline const std::string SKIN_PREFIX = "SKIN_";
    static inline const std::string DEFAULT_SKIN = "Skin17";
    // Skin name to title, in insertion order "Skin1" to "Skin17".
    static const std::vector<std::pair<std::string, std::string>> skinTitles;

    static std::string GetSkinKey(const std::string& skinName);
    static void SetGold(int value);
    static int GetGold();
    static std::string GetUsingSkinKey();
    static bool isDefaultSkin(const std::string& skinName);
    // Every descendant, pre-order; each child's name is written to the console on the way.
    static std::vector<engine::GameObject*> GetChildObjects(engine::Transform& transform);
    // A level number from 0 to MAX_LEVEL - 2 not in the list; empties the list after MAX_LEVEL
    // draws that all hit it, then draws again.
    static int getRandomLevel(std::vector<int>& lstLevels);
    static int getRandomLevel(std::vector<int>& lstLevels, std::mt19937& random);

    static int GetCurrentLevel_PlayMode();
    static int GetCurrentLevel_PlayMode(const std::string& _gameMode);
    static void SetCurrentLevel_PlayMode(int value);
    static void SetCurrentLevel_PlayMode(const std::string& _gameMode, int value);
    static int GetUnlockLevel_PlayMode();
    static int GetUnlockLevel_PlayMode(const std::string& _gameMode);
    static void SetUnlockLevel_PlayMode(int value);
};

// Paging constants of the lobby level selector and the unlocked-level counter.
class LevelSettings {
public:
    LevelSettings() = delete;
    static constexpr int LEVELS_PER_PAGE = 6;
    static constexpr int MAX_LEVEL = 10;
    static inline const std::string PLAYER_PREFS_UNLOCKED_LEVELS = "UNLOCKED_LEVELS";

    static int GetUnlockedLevels();
};

}  // namespace game
