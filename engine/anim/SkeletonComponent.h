#pragma once
// The surface shared by the world and UI forms of a skeletal animation player: skeleton data,
// animation name, loop flag, initial skin name, re-initialisation, current time, completion.
#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonComponent : public Component {
public:
    // Replaces the data and re-initialises (the animation name is kept when the new data has it).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // Starts a known animation from its first frame with the current loop flag; an unknown name
    // is reported on the console and changes nothing.
    void SetAnimationName(std::string_view name);
    const std::string& animationName() const { return animationName_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // Applied by the next Initialize.
    void SetInitialSkinName(std::string name);
    const std::string& initialSkinName() const { return initialSkinName_; }
    const std::string& skinName() const { return player_.skinName(); }
    // Rebuilds from the first frame: setup pose, initial skin, current animation restarted.
    void Initialize(bool overwrite = true);

    float currentTime() const { return player_.currentTime(); }
    Subject<std::string>& completed() { return player_.completed(); }
    float timeScale = 1.0f;
    bool unscaledTime = false;

    // The posed skeleton in skeleton space (see the world and UI forms for their spaces).
    const SkeletonPlayer& player() const { return player_; }

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsurePlayer();

    std::shared_ptr<const SkeletonData> data_;
    std::string animationName_;  // as authored, and as last set
    std::string initialSkinName_;
    bool loop_ = false;
    SkeletonPlayer player_;
};

}  // namespace engine
