#pragma once
// The advertising-consent popup of the loading screen: agree or disagree, stored, then loading goes on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace engine {
class Button;
}

namespace game {

class PopupGDPR : public engine::Component {
public:
    engine::Ref<engine::Button> btnAgree;
    engine::Ref<engine::Button> btnNoAgree;

    // Hooks the two buttons up (once; a second call changes nothing).
    void SetUp();
    // Store the answer ("IronSource_Consent" 1 or 2), hide the popup and start loading.
    void OnClickAgree();
    void OnClikNoAgree();

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void Answer(int consent);
    std::vector<engine::Subscription> _clicks;
};

}  // namespace game
