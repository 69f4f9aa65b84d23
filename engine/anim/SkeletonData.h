#pragma once
// Skeleton data read from a JSON file under content/skeletons: bones, slots, skins of shape or
// sprite attachments, and animations keyed on bone rotation/translation/scale and on slot colour
// and attachment. Shared by every player that shows it.
//
// File format (all numbers in skeleton units, angles in degrees, colours "#RRGGBB[AA]"):
//   { "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 0, "y": 1, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "arm", "bone": "arm", "color": "#FFFFFF", "attachment": "sleeve" } ],   // draw order
//     "skins": { "default": { "arm": { "sleeve": { "type": "box", "width": 1, "height": 0.2, "x": 0.5 } } },
//                "Skin2":   { "arm": { "sleeve": { "type": "circle", "radius": 0.2, "color": "#FF0000" } } } },
//     "animations": { "Throw": { "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.3, "value": 90 } ],
//                                                  "translate": [ { "time": 0, "x": 0, "y": 0 } ],
//                                                  "scale": [ { "time": 0, "x": 1, "y": 1, "curve": "stepped" } ] } },
//                                "slots": { "arm": { "color": [ { "time": 0, "color": "#FFFFFF" } ],
//                                                  "attachment": [ { "time": 0.2, "name": null } ] } } } } }
// Attachment types: "box" (width, height), "circle" (radius), "sprite" (sprite: a resource path,
// width, height); each with x, y, rotation, color. Animated rotation and translation add to the
// setup pose, animated scale multiplies it. A skin looks attachments up by slot and name and
// falls back to the "default" skin.
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentJson;

struct BoneData {
    std::string name;
    int parent = -1;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // setup attachment; empty for none
};

struct Attachment {
    enum class Kind { Box, Circle, Sprite } kind = Kind::Box;
    std::string name;
    glm::vec2 size{1.0f};  // box and sprite: width and height; circle: diameter
    std::string sprite;    // resource path of a sprite attachment
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, Attachment, std::less<>>> attachments;
    const Attachment* Find(int slot, std::string_view name) const;
};

// A timeline of keys; values are held in a vec4 (rotation: x; translate and scale: x, y; colour: rgba).
struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};
    bool stepped = false;  // hold this key's value until the next key
};

struct BoneTimelines {
    int bone = 0;
    std::vector<Keyframe> rotate, translate, scale;
};

struct AttachmentKey {
    float time = 0.0f;
    std::optional<std::string> name;  // none hides the slot
};

struct SlotTimelines {
    int slot = 0;
    std::vector<Keyframe> color;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;  // the last key's time unless given
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

class SkeletonData {
public:
    // The loader Resources uses for "<path>.json" (see AnimComponents.h).
    static std::shared_ptr<const SkeletonData> LoadResource(const std::filesystem::path& file, const std::string& path);
    // Parses a skeleton; `file` names it in ContentError messages.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string file);

    const std::string& file() const { return file_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* defaultSkin() const { return FindSkin("default"); }
    const AnimationData* FindAnimation(std::string_view name) const;
    std::vector<std::string> SkinNames() const;
    std::vector<std::string> AnimationNames() const;

private:
    friend class SkeletonParser;
    static std::shared_ptr<const SkeletonData> Read(const ContentJson& doc);
    std::string file_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, SkinData, std::less<>> skins_;
    std::map<std::string, AnimationData, std::less<>> animations_;
};

}  // namespace engine
