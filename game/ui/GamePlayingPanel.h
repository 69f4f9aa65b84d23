#pragma once
// The screen over the level while the player aims and throws: the level number, back to the lobby,
// replay, skip and tip for a rewarded ad, and in marketing builds previous level and music.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Screen.h"
#include "sdk/ui/AbstractPanel.h"

#include <vector>

namespace game {

class NoticeLabel;

class GamePlayingPanel : public sdk::AbstractPanel {
public:
    static constexpr float TIP_PULSE_SCALE = 2.0f;
    static constexpr float TIP_PULSE_SECONDS = 0.5f;
    static constexpr float TIP_PULSE_DELAY = 5.0f;
    // The tip button's resting scale once a throw stopped its pulse.
    static constexpr float TIP_REST_SCALE = 1.25f;
    static constexpr const char* SOUND_SPRITE = "ButtonUI/Setting_Button_Sound_";

    // Starts the tip pulse (after its delay); each call starts another.
    void EnableButtonTipAnimation();
    // Stops every tween of the tip button where it is and sets it to its resting scale.
    void DisableButtonTipAnimation();

    // The button actions content binds.
    void Lobby();
    void Tip();
    void Replay();
    void Skip();
    void Back();
    void OnOffSound();

    engine::Button* tip() const { return tipButton.Get(); }
    // The screen rectangles (pixels) of the controls shown over the level: every image of the
    // panel that is shown while aiming (whether or not the panel is up yet), the tip button at the
    // largest scale of its pulse. Fills `out` (its storage is reused).
    void CoveredRects(std::vector<engine::Rect>& out) const;
    engine::Text* levelLabel() const { return levelValue.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void EnableLobbyAndSkipButton(bool isEnable);
    // The playing map's order; 0 without a level play or a map.
    static int PlayingOrder();
    void TapSound();

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> tipButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> backLevelButton;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Text> levelValue;
    engine::Ref<engine::Button> soundOnOffButton;
    // Says so when tip or skip finds no video to show.
    engine::Ref<NoticeLabel> notice;
};

}  // namespace game
