/*
 * Keeps the authored fields and the SkeletonPlayer that does the posing in step. The setters store
 * a value here and pass it on, while EnsurePlayer hands over the data whenever the two differ.
 * Update calls it each frame before advancing the player, so data that changed through the visited
 * fields is picked up too.
 */
#include "engine/anim/SkeletonComponent.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletonComponent::VisitFields(FieldVisitor& v) {
    v.Field("skeletonData", data_);
    v.Field("animationName", animationName_);
    v.Field("loop", loop_);
    v.Field("initialSkinName", initialSkinName_);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

// Authored values reach the player on first use, whether that is Awake or a call made earlier.
void SkeletonComponent::Awake() { EnsurePlayer(); }

void SkeletonComponent::EnsurePlayer() {
    // Compares pointers, so the call made every frame costs almost nothing while the data is
    // unchanged.
    if (player_.data() == data_) return;
    // Skin and loop flag go in before the data, because setting the data initialises the player
    // with them.
    player_.SetInitialSkinName(initialSkinName_);
    player_.SetLoop(loop_);
    player_.SetData(data_);
    if (data_ && !animationName_.empty()) player_.SetAnimationName(animationName_);
    // Reads back the name the player really took, so an unknown one does not linger in the field.
    if (data_) animationName_ = player_.animationName();
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    EnsurePlayer();
}

void SkeletonComponent::SetAnimationName(std::string_view name) {
    EnsurePlayer();
    if (!data_) {  // nothing to check against yet: kept for when data arrives
        animationName_ = name;
        return;
    }
    player_.SetLoop(loop_);
    player_.SetAnimationName(name);
    animationName_ = player_.animationName();
}

void SkeletonComponent::SetLoop(bool loop) {
    loop_ = loop;
    player_.SetLoop(loop);
}

void SkeletonComponent::SetInitialSkinName(std::string name) {
    initialSkinName_ = name;
    player_.SetInitialSkinName(std::move(name));
}

void SkeletonComponent::Initialize(bool) {
    EnsurePlayer();
    player_.SetLoop(loop_);
    player_.SetInitialSkinName(initialSkinName_);
    player_.Initialize();
}

void SkeletonComponent::Update() {
    EnsurePlayer();
    player_.timeScale = timeScale;
    player_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
