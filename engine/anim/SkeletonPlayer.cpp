/*
 * Plays an animation over shared skeleton data and keeps the resulting pose: a matrix for each
 * bone, and an attachment and colour for each slot. Update moves the clock, ApplyPose samples the
 * timelines at that time, and the getters read the stored pose without computing it again.
 * ResetSlots must come before ApplyPose whenever the animation or skin changes, since ApplyPose
 * touches only the slots the animation has keys for. The animation, skin and attachment pointers
 * point into the data the player holds.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1) the x axis becomes
// (0, 2).
glm::mat3 Affine(glm::vec2 position, float degrees, glm::vec2 scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // Columns: the scaled, rotated x and y axes, then the translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                     glm::vec3(position, 1.0f));
}

// The value of a timeline at time t; fallback when it has no keys.
glm::vec4 Sample(const std::vector<Keyframe>& keys, float t, glm::vec4 fallback) {
    if (keys.empty()) return fallback;
    // These two exits hold the end values outside the keyed range. They also ensure that the
    // search below finds neither the first key nor the end, so both next - 1 and next are valid.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (a.stepped || b.time <= a.time) return a.value;
    // With rotation 0 at time 0 and 90 at 0.3, time 0.1 gives f = 1/3 and so 30. Angles are
    // blended as plain numbers: from 350 to 10 turns back through 180, not across 360.
    const float f = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

}  // namespace

// Clears whatever points into the old data, which may be freed once this player lets go of it. The
// initial skin name, loop flag and time scale are kept and apply to the new data.
void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    animation_ = nullptr;
    skin_ = nullptr;
    time_ = 0.0f;
    complete_ = false;
    world_.clear();
    slotAttachments_.clear();
    slotColors_.clear();
    if (data_) Initialize();
}

const std::string& SkeletonPlayer::DescribeData() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none = "(no skeleton data)";
    return data_ ? data_->file() : none;
}

const std::string& SkeletonPlayer::skinName() const {
    static const std::string fallback = "default";
    return skin_ ? skin_->name : fallback;
}

void SkeletonPlayer::SetAnimationName(std::string_view name) {
    if (name.empty()) {
        animation_ = nullptr;
        time_ = 0.0f;
        complete_ = false;
        if (data_) {
            // Brings back the setup colours and attachments, which ApplyPose leaves alone when
            // there is no animation.
            ResetSlots();
            ApplyPose();
        }
        return;
    }
    const AnimationData* found = data_ ? data_->FindAnimation(name) : nullptr;
    if (!found) {
        Debug::Log(fmt::format("Skeleton {}: no animation '{}'; keeping '{}'", DescribeData(), name, animationName()));
        return;
    }
    animation_ = found;
    time_ = 0.0f;
    complete_ = false;
    ResetSlots();
    ApplyPose();
}

// Leaves animation_ set, so the current animation starts again from time 0 in the newly chosen
// skin.
void SkeletonPlayer::Initialize() {
    if (!data_) return;
    if (initialSkin_.empty()) {
        skin_ = nullptr;  // a rebuilt skeleton wears the default skin
    } else {
        if (const SkinData* skin = data_->FindSkin(initialSkin_)) {
            skin_ = skin;
        } else {
            Debug::Log(fmt::format("Skeleton {}: no skin '{}'; keeping '{}'", DescribeData(), initialSkin_, skinName()));
        }
    }
    time_ = 0.0f;
    complete_ = false;
    ResetSlots();
    ApplyPose();
}

// Needs data_ to be set; the callers check that. Slots without a setup attachment keep the null
// given by assign.
void SkeletonPlayer::ResetSlots() {
    const auto& slots = data_->slots();
    slotAttachments_.assign(slots.size(), nullptr);
    slotColors_.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slotColors_[i] = slots[i].color;
        if (slots[i].attachment.empty()) continue;
        const int slot = static_cast<int>(i);
        const Attachment* a = skin_ ? skin_->Find(slot, slots[i].attachment) : nullptr;
        // The parser has made sure that the default skin holds this name, so the fallback finds an
        // attachment.
        slotAttachments_[i] = a ? a : data_->defaultSkin()->Find(slot, slots[i].attachment);
    }
}

void SkeletonPlayer::Update(float dt) {
    if (!data_) return;
    if (animation_ && !complete_) {
        time_ += dt * timeScale;
        const float duration = animation_->duration;
        const std::string name = animation_->name;  // a completion handler may switch animations
        if (duration <= 0.0f) {  // an empty animation: a looping one never completes
            time_ = 0.0f;
            ApplyPose();
            if (!loop_) {
                complete_ = true;
                completed_.OnNext(name);
            }
            return;
        }
        if (time_ >= duration) {
            if (loop_) {
                // A long step may pass the end several times. With duration 0.5 and time 1.3,
                // loops is 2, the time becomes 0.3 and two completions are sent. The pose is
                // applied first, so handlers see the new one.
                const int loops = static_cast<int>(time_ / duration);
                time_ -= duration * static_cast<float>(loops);
                ApplyPose();
                // Stops sending as soon as a handler has switched to another animation or cleared
                // it.
                for (int i = 0; i < loops && animation_ && animation_->name == name; ++i) completed_.OnNext(name);
                return;
            }
            // Stopping exactly at the duration holds the final pose. The state is settled before
            // the event goes out, so a handler that starts an animation does not have its reset of
            // time_ and complete_ overwritten.
            time_ = duration;
            complete_ = true;
            ApplyPose();
            completed_.OnNext(name);
            return;
        }
    }
    ApplyPose();
}

// Needs data_ to be set. Starts from the setup pose on each call, so the animated offsets do not
// pile up from frame to frame.
void SkeletonPlayer::ApplyPose() {
    const auto& bones = data_->bones();
    world_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        glm::vec2 position = b.position;
        float rotation = b.rotation;
        glm::vec2 scale = b.scale;
        if (animation_) {
            for (const BoneTimelines& t : animation_->bones) {
                if (t.bone != static_cast<int>(i)) continue;
                // A setup rotation of 30 and a sampled 90 give 120. Empty timelines yield 0 here
                // and for translation, and 1 for scale, which leave the setup values unchanged.
                rotation += Sample(t.rotate, time_, glm::vec4(0.0f)).x;
                position += glm::vec2(Sample(t.translate, time_, glm::vec4(0.0f)));
                scale *= glm::vec2(Sample(t.scale, time_, glm::vec4(1.0f)));
            }
        }
        const glm::mat3 local = Affine(position, rotation, scale);
        // The parent's matrix is already up to date, since the parser only accepts parents that
        // come earlier in the list.
        world_[i] = b.parent >= 0 ? world_[static_cast<std::size_t>(b.parent)] * local : local;
    }
    if (!animation_) return;
    for (const SlotTimelines& t : animation_->slots) {
        const auto slot = static_cast<std::size_t>(t.slot);
        if (!t.color.empty()) {
            const glm::vec4 c = Sample(t.color, time_, glm::vec4(1.0f));
            // A colour timeline replaces the setup colour; it does not tint it.
            slotColors_[slot] = {c.r, c.g, c.b, c.a};
        }
        if (!t.attachment.empty()) {
            // Stepped: the last key at or before now; before the first key the setup attachment shows.
            const AttachmentKey* key = nullptr;
            for (const AttachmentKey& k : t.attachment)
                if (k.time <= time_) key = &k;
            // Three cases: a key with a name shows that attachment, a key without one hides the
            // slot, and no key yet falls back to the setup name.
            const std::string* name = key ? (key->name ? &*key->name : nullptr) : &data_->slots()[slot].attachment;
            const Attachment* a = nullptr;
            if (name && !name->empty()) {
                a = skin_ ? skin_->Find(t.slot, *name) : nullptr;
                if (!a) a = data_->defaultSkin()->Find(t.slot, *name);
            }
            slotAttachments_[slot] = a;
        }
    }
}

glm::vec2 SkeletonPlayer::BonePosition(std::string_view bone) const {
    const int i = data_ ? data_->FindBone(bone) : -1;
    if (i < 0 || static_cast<std::size_t>(i) >= world_.size()) return glm::vec2(0.0f);
    return glm::vec2(world_[static_cast<std::size_t>(i)][2]);
}

// Takes the angle of the bone's x axis in skeleton space, so parent rotations are included. The
// result lies between -180 and 180: a bone turned by 270 reports -90.
float SkeletonPlayer::BoneRotation(std::string_view bone) const {
    const int i = data_ ? data_->FindBone(bone) : -1;
    if (i < 0 || static_cast<std::size_t>(i) >= world_.size()) return 0.0f;
    const glm::vec3 x = world_[static_cast<std::size_t>(i)][0];
    return glm::degrees(std::atan2(x.y, x.x));
}

std::vector<PosedAttachment> SkeletonPlayer::Attachments() const {
    std::vector<PosedAttachment> out;
    Attachments(out);
    return out;
}

// Clears and refills the caller's vector, so its storage can be reused from frame to frame. The
// entries point into the skeleton data and must not outlive it.
void SkeletonPlayer::Attachments(std::vector<PosedAttachment>& out) const {
    out.clear();
    if (!data_) return;
    const auto& slots = data_->slots();
    for (std::size_t i = 0; i < slots.size() && i < slotAttachments_.size(); ++i) {
        const Attachment* a = slotAttachments_[i];
        if (!a) continue;
        // Holds only the offset and rotation; the size is not part of the matrix and must be taken
        // from the attachment.
        const glm::mat3 local = Affine(a->offset, a->rotation, glm::vec2(1.0f));
        const Color& sc = slotColors_[i];
        out.push_back({&slots[i], a, world_[static_cast<std::size_t>(slots[i].bone)] * local,
                       Color{sc.r * a->color.r, sc.g * a->color.g, sc.b * a->color.b, sc.a * a->color.a}});
    }
}

const Attachment* SkeletonPlayer::SlotAttachment(std::string_view slot) const {
    const int i = data_ ? data_->FindSlot(slot) : -1;
    return i < 0 || static_cast<std::size_t>(i) >= slotAttachments_.size() ? nullptr
                                                                             : slotAttachments_[static_cast<std::size_t>(i)];
}

// Gives the slot's own colour, without the attachment's factor that Attachments multiplies in; an
// unknown slot gives white.
Color SkeletonPlayer::SlotColor(std::string_view slot) const {
    const int i = data_ ? data_->FindSlot(slot) : -1;
    return i < 0 || static_cast<std::size_t>(i) >= slotColors_.size() ? Color::White()
                                                                        : slotColors_[static_cast<std::size_t>(i)];
}

}  // namespace engine
