#pragma once
// Plays one animation of a skeleton at a time and poses it: the core shared by the world form
// (SkeletonAnimation) and the UI form (SkeletonGraphic). Unknown animation or skin names write
// a console line and leave the player as it was.
#include "engine/anim/SkeletonData.h"
#include "engine/core/Subject.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One attachment to draw, in draw order, posed in skeleton space.
struct PosedAttachment {
    const SlotData* slot;
    const Attachment* attachment;
    glm::mat3 transform;  // attachment space (its centre at the origin) to skeleton space
    Color color;          // slot colour times attachment colour
};

class SkeletonPlayer {
public:
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // The animation that plays: a known name starts it from its first frame with the current
    // loop flag; an unknown one is reported and ignored. An empty name shows the setup pose.
    void SetAnimationName(std::string_view name);
    const std::string& animationName() const { return animation_ ? animation_->name : empty_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Takes effect at the next Initialize.
    void SetInitialSkinName(std::string name) { initialSkin_ = std::move(name); }
    const std::string& initialSkinName() const { return initialSkin_; }
    // The skin now shown ("default" when none was applied).
    const std::string& skinName() const;
    float timeScale = 1.0f;

    // Re-initialises from the first frame: setup pose, the initial skin (the default skin when the
    // name is empty; an unknown name is reported and the skin shown stays), and the current
    // animation restarted.
    void Initialize();

    // Advances by dt seconds of animation time and poses the skeleton.
    void Update(float dt);
    float currentTime() const { return time_; }
    bool isComplete() const { return complete_; }
    // The animation's name each time it reaches its end (every loop when looping).
    Subject<std::string>& completed() { return completed_; }

    // The posed skeleton, in skeleton space.
    const std::vector<glm::mat3>& boneTransforms() const { return world_; }
    glm::vec2 BonePosition(std::string_view bone) const;  // origin of a bone; (0, 0) when unknown
    float BoneRotation(std::string_view bone) const;      // degrees
    std::vector<PosedAttachment> Attachments() const;
    // The attachment a slot shows now; null when hidden or the slot is unknown.
    const Attachment* SlotAttachment(std::string_view slot) const;
    Color SlotColor(std::string_view slot) const;

private:
    void ApplyPose();
    void ResetSlots();
    const std::string& DescribeData() const;

    std::shared_ptr<const SkeletonData> data_;
    const AnimationData* animation_ = nullptr;
    const SkinData* skin_ = nullptr;
    std::string initialSkin_;
    bool loop_ = false;
    float time_ = 0.0f;
    bool complete_ = false;
    std::vector<glm::mat3> world_;
    std::vector<const Attachment*> slotAttachments_;
    std::vector<Color> slotColors_;
    Subject<std::string> completed_{"SkeletonPlayer.Completed"};
    std::string empty_;
};

}  // namespace engine
