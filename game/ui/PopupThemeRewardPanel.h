#pragma once
// The popup over the end-of-level panel that offers the theme of the coming map for a rewarded ad.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/core/Object.h"
#include "sdk/ui/AbstractPanel.h"

namespace game {

class MapTheme;

class PopupThemeRewardPanel : public sdk::AbstractPanel {
public:
    static constexpr float CLAIM_PULSE_SCALE = 1.15f;
    static constexpr float CLAIM_PULSE_SECONDS = 0.35f;
    static constexpr float EFFECT_TURN_DEGREES = -180.0f;
    static constexpr float EFFECT_TURN_SECONDS = 1.5f;

    // Shows the picture of the theme offered: one not owned, of the next map's theme type.
    void SetWinPointPanel();
    // Whether a theme of the next map's kind is still to be had.
    bool HasOffer() const { return OfferedTheme() != nullptr; }

    // The button actions content binds.
    void Claim();
    void Cancel();

    // The theme the last claim asked for; none before one.
    MapTheme* claimedTheme() const { return MapTheme_; }

    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Image> EffectBackground;
    engine::Ref<engine::Image> MapRewardImage;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void ResetUI();
    // The theme offered now; none when every theme of the next map's type is owned.
    static MapTheme* OfferedTheme();

    MapTheme* MapTheme_ = nullptr;
};

}  // namespace game
