/*
 * Runs a timed message box and uses it to explain a rewarded video that could not be shown. left_
 * is the one timer: Show sets it and opens the box, Update counts it down, and Hide zeroes it and
 * closes the box.
 */
#include "game/ui/NoticeLabel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelAds.h"

#include <string>

namespace game {

void NoticeLabel::VisitFields(engine::FieldVisitor& v) {
    v.Field("box", box_);
    v.Field("label", label_);
}

void NoticeLabel::Awake() {
    // A message shown before Awake has left_ above zero, and its box stays open.
    if (engine::GameObject* box = box_.Get(); box && left_ <= 0.0f) box->SetActive(false);
}

void NoticeLabel::Show(std::string_view text, float seconds) {
    if (engine::Text* label = label_.Get()) label->text = std::string(text);
    // A zero or negative duration becomes SECONDS, so Update has a running timer that will close
    // the box.
    left_ = seconds > 0.0f ? seconds : SECONDS;
    if (engine::GameObject* box = box_.Get()) box->SetActive(true);
}

void NoticeLabel::Hide() {
    left_ = 0.0f;
    if (engine::GameObject* box = box_.Get()) box->SetActive(false);
}

bool NoticeLabel::shown() const {
    const engine::GameObject* box = box_.Get();
    return left_ > 0.0f && box && box->activeInHierarchy();
}

void NoticeLabel::Update() {
    if (left_ <= 0.0f) return;
    // Real time: the message stays its two seconds whatever the game's time scale.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0.0f) Hide();
}

bool ShowRewardedAdOrSay(std::string_view placement, int levelIndex, std::function<void()> onReward, NoticeLabel* notice) {
    const bool shown = ShowRewardedAd(placement, levelIndex, std::move(onReward));
    if (!shown && notice) notice->Show(NoticeLabel::NO_VIDEO);
    return shown;
}

}  // namespace game
