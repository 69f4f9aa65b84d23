#pragma once
// A plain loading screen: the lobby loads behind a progress bar, with no ads on the way.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/services/LoadingLoop.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class LoadingScene : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE = "Lobby";

    engine::Ref<engine::Text> loadingProcessText;
    engine::Ref<engine::Slider> loadingBar;

    float progress() const { return _loading.progress; }
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Coroutine LoadMainScene();
    void SetProgressUI(float progress);

    LoadingLoop _loading;
};

}  // namespace game
