#pragma once
// The screen shown a moment after a level ends: the theme's characters in their victory or failure
// animations, the win-point progress toward the next reward, and the way on (next, replay, retry,
// skip for a rewarded ad, the lobby); for a theme not owned it first offers the theme popup.
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/theme/MapThemeEnum.h"
#include "sdk/ui/AbstractPanel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

class NoticeLabel;

class ProgressReward;

class EndGamePanel : public sdk::AbstractPanel {
public:
    static constexpr float SKIP_PULSE_SCALE = 1.1f;
    static constexpr float SKIP_PULSE_SECONDS = 0.35f;
    static constexpr float PROGRESS_SECONDS = 1.0f;
    static constexpr float REWARD_PULSE_SCALE = 1.3f;
    static constexpr float REWARD_PULSE_SECONDS = 0.75f;
    static constexpr const char* NEXT_REWARD_CAPTION = "NEXT REWARD";
    // The pictures of the skins, by skin name.
    static constexpr const char* SKIN_PICTURE_PREFIX = "Skins/Boy_";
    static constexpr const char* ALL_COLLECTED_CAPTION = "EVERY REWARD COLLECTED";

    EndGamePanel();

    void ShowVictoryPanel();
    void ShowFailPanel();
    // Progress bar, percentage, the reward's and the theme's pictures, and the pulse when reached.
    void UpdateWinPointAccount();
    // Opens the theme popup when the playing map's theme is not owned and not required.
    void ShowPopupThemeReward();

    // The button actions content binds.
    void Lobby();
    void Next();
    void Replay();
    void Retry();
    void Skip();

    // Percent text of a progress value: the shortest form of value × 100 with at most seven
    // significant digits, then "%".
    static std::string PercentText(float value);

    engine::GameObject* winParticleInstance() const { return winParticleObject.Get(); }
    bool rewardPulsing() const { return tweener.IsActive(); }

    // Authored.
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> ReplayButton;
    engine::Ref<engine::Button> RetryButton;
    engine::Ref<engine::Slider> WinPointProcessSlider;
    engine::Ref<engine::GameObject> VictoryPanel;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::SkeletonGraphic> boyAnimation;
    engine::Ref<engine::SkeletonGraphic> girlAnimation;
    std::shared_ptr<const engine::SkeletonData> boyAnimationDataAsset;
    std::shared_ptr<const engine::SkeletonData> girlAnimationDataAsset;
    engine::Ref<engine::Image> EndGame;
    engine::Ref<engine::Image> ProgressRewardImage;
    // What the reward dresses the thrower in: its skin's picture on the gift.
    engine::Ref<engine::Image> ProgressRewardSkinImage;
    // The star behind the reward and the caption over the bar ("NEXT REWARD", or that every
    // reward is collected).
    engine::Ref<engine::Text> rewardStar;
    engine::Ref<engine::Text> rewardCaption;
    engine::Ref<engine::Image> ProgressFill;
    engine::Ref<engine::Image> ProgressBackground;
    // Sprite names indexed by theme value.
    std::vector<std::string> ProgressFillImages;
    std::vector<std::string> ProgressBackgroundImages;
    std::vector<std::string> EndGameImage;
    engine::Ref<engine::GameObject> dogUI;
    engine::Ref<engine::SkeletonGraphic> dogAnimation;
    engine::Ref<engine::Text> progressValue;
    std::shared_ptr<const engine::ObjectTemplate> winParticle;
    engine::Ref<engine::GameObject> PopupThemeReward;
    engine::Ref<engine::GameObject> WinPointProcess;
    // Says so when skip finds no video to show.
    engine::Ref<NoticeLabel> notice;

    void VisitFields(engine::FieldVisitor& v) override;

    // Animation names by theme value.
    const std::array<std::string, MapThemeCount>& boyVictory() const { return boyVictoryAnimations; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ScalingInfiniteButton();
    void UpdateMapReward(const ProgressReward& reward);
    void ShowEveryRewardCollected();
    void ProgressRewardImageAnimation();
    void HideAllSubPanel();
    void UpdateUI(bool state);
    void DestroyWinParticle();

    engine::Ref<engine::GameObject> winParticleObject;
    std::array<std::string, MapThemeCount> boyVictoryAnimations;
    std::array<std::string, MapThemeCount> boyFailAnimations;
    std::array<std::string, MapThemeCount> girlVictoryAnimations;
    std::array<std::string, MapThemeCount> girlFailAnimations;
    engine::Tween tweener;
};

}  // namespace game
