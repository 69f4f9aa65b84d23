#pragma once
// A short message over a screen, shown for a couple of seconds and then hidden: what a tap that
// cannot be carried out says (no video to watch right now).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NoticeLabel : public engine::Component {
public:
    static constexpr const char* NO_VIDEO = "No video available right now";
    static constexpr float SECONDS = 2.0f;

    // Shows the text for this many seconds of real time (a later message replaces it).
    void Show(std::string_view text, float seconds = SECONDS);
    void Hide();
    bool shown() const;
    float secondsLeft() const { return left_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The box shown while a message is: an image with the label inside.
    engine::Ref<engine::GameObject> box_;
    engine::Ref<engine::Text> label_;
    float left_ = 0.0f;
};

// Asks for a rewarded video; when none is ready, the notice says so. Whether a video is shown.
bool ShowRewardedAdOrSay(std::string_view placement, int levelIndex, std::function<void()> onReward, NoticeLabel* notice);

}  // namespace game
