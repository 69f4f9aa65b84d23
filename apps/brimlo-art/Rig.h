#pragma once
// A skeleton as the animation runtime reads it (engine/anim/SkeletonData.h): bones, slots in
// draw order, skins of sprite attachments and keyframed animations, with helpers that lay eased
// motion down as keys and a poser that places the attachments at a moment of an animation.
#include "Canvas.h"
#include "Rgba.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brimlo::art {

class ArtFiles;

enum class Ease { Linear, Smooth, Out, In, Pop };
float Eased(Ease ease, float t);

struct RigAttachment {
    std::string sprite;  // empty: an invisible box (a slot's setup attachment that most skins leave empty)
    glm::vec2 size{0.0f}, offset{0.0f};
    float rotation = 0.0f;
};

struct RigKey {
    float time = 0.0f;
    glm::vec2 value{0.0f};
    bool stepped = false;
};

struct RigColorKey {
    float time = 0.0f;
    Rgba color;
};

struct RigAttachmentKey {
    float time = 0.0f;
    std::optional<std::string> name;
};

struct RigAnimation {
    std::string name;
    float duration = 0.0f;
    struct BoneTrack {
        std::vector<RigKey> rotate, translate, scale;
    };
    struct SlotTrack {
        std::vector<RigColorKey> color;
        std::vector<RigAttachmentKey> attachment;
    };
    std::map<std::string, BoneTrack> bones;
    std::map<std::string, SlotTrack> slots;

    // Eased motion through the given keys (time, value): keys every `step` seconds in between.
    RigAnimation& Rotate(const std::string& bone, std::vector<std::pair<float, float>> keys, Ease ease = Ease::Smooth);
    RigAnimation& Move(const std::string& bone, std::vector<std::pair<float, glm::vec2>> keys, Ease ease = Ease::Smooth);
    RigAnimation& Scale(const std::string& bone, std::vector<std::pair<float, glm::vec2>> keys, Ease ease = Ease::Smooth);
    // A steady back-and-forth: value = centre + amplitude * sin(2 pi (t / period + phase)) over the duration.
    RigAnimation& Sway(const std::string& bone, float centre, float amplitude, float period, float phase = 0.0f);
    RigAnimation& Bob(const std::string& bone, glm::vec2 amplitude, float period, float phase = 0.0f, glm::vec2 centre = {});
    RigAnimation& Show(const std::string& slot, std::vector<std::pair<float, std::optional<std::string>>> keys);
    RigAnimation& Tint(const std::string& slot, std::vector<std::pair<float, Rgba>> keys, Ease ease = Ease::Smooth);
};

class Rig {
public:
    struct Bone {
        std::string name, parent;
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
    };
    struct Slot {
        std::string name, bone, attachment;
        Rgba color{1, 1, 1, 1};
    };

    void AddBone(std::string name, std::string parent, glm::vec2 position, float rotation = 0.0f);
    // An empty setup attachment shows nothing until an animation names one.
    void AddSlot(std::string name, std::string bone, std::string setupAttachment, Rgba color = {1, 1, 1, 1});
    // Puts a picture (drawn in the bone's units) in a skin: the sprite is added to `files` once
    // per distinct picture, and the attachment is sized and placed from the canvas.
    void Attach(ArtFiles& files, const std::string& skin, const std::string& slot, const std::string& name,
                const std::string& sprite, const Canvas& picture);
    // An attachment that draws nothing (so that a slot's setup attachment exists in every skin).
    void AttachNothing(const std::string& skin, const std::string& slot, const std::string& name);
    bool HasSkin(const std::string& skin) const;
    void AddSkin(const std::string& skin);  // an empty skin: every slot falls back to the default skin
    RigAnimation& Animation(const std::string& name, float duration);
    // An animation that hides every slot.
    void AddHidingAnimation(const std::string& name);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;

    std::string ToJson() const;

    // Where each shown attachment is at `time` of an animation in a skin, in draw order: the
    // sprite and the transform from its picture's units to skeleton units.
    struct Placed {
        std::string slot;
        std::string sprite;
        glm::mat3 pictureToSkeleton;
        Rgba color;
    };
    std::vector<Placed> Pose(const std::string& animation, float time, const std::string& skin) const;
    // The moments (each key of each animation, and the rest pose) at which a shown picture is
    // turned exactly a quarter turn: SDL's software renderer draws such a quad unturned once it is
    // also mirrored (a receiver facing left), so the art avoids them. "Animation at t: slot".
    std::vector<std::string> QuarterTurns() const;
    // A slot whose picture looks the same turned (a spinning ball) may pass a quarter turn.
    void AllowQuarterTurns(const std::string& slot) { turnable_.push_back(slot); }
    // Draws a pose onto a canvas, skeleton units mapped by `skeletonToCanvas`.
    void DrawPose(Canvas& canvas, const ArtFiles& files, const std::string& animation, float time, const std::string& skin,
                  const glm::mat3& skeletonToCanvas) const;

private:
    struct Attached {
        RigAttachment attachment;
        glm::vec2 pictureCentre{0.0f};
    };
    using SkinSlots = std::map<std::string, std::map<std::string, Attached>>;
    const Attached* Find(const std::string& skin, const std::string& slot, const std::string& name) const;
    int BoneIndex(const std::string& name) const;

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<std::pair<std::string, SkinSlots>> skins_;
    std::vector<RigAnimation> animations_;
    std::vector<std::string> turnable_;
};

}  // namespace brimlo::art
