/*
 * Holds a skeletal rig of bones, slots, skins and animations, writes it out as JSON and can also
 * pose and draw it. Bones and slots are added first, then pictures are attached to slots per skin
 * and keys are added to animations. Easing is baked into extra keys as they are added, so both the
 * JSON and Pose work from plain keys that need only linear blending. Pose turns an animation and a
 * time into a list of placed sprites, which DrawPose paints and QuarterTurns inspects. The order
 * of slots_ is the draw order throughout, and bones_ must list a parent before its children.
 */
#include "Rig.h"

#include "ArtFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace brimlo::art {
namespace {

using Json = nlohmann::ordered_json;
constexpr float kStep = 1.0f / 24.0f;  // eased segments get a key this often

// Keeps three decimals, so 0.12345 becomes 0.123. A value such as -0.0004 rounds to negative zero,
// which compares equal to 0.0 and is replaced by the positive one.
double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

std::string HexOf(const Rgba& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Replaces each eased gap with short straight segments that follow the curve, while the given keys
// themselves are kept exactly. toVec lets angles and vectors share this code; an angle travels in
// x with y at 0. Linear input gets no extra keys.
template <class V>
std::vector<RigKey> EasedKeys(const std::vector<std::pair<float, V>>& keys, Ease ease, auto toVec) {
    std::vector<RigKey> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const glm::vec2 v = toVec(keys[i].second);
        if (i > 0 && ease != Ease::Linear) {
            const float t0 = keys[i - 1].first, t1 = keys[i].first;
            const glm::vec2 v0 = toVec(keys[i - 1].second);
            // A gap of 0.1 s is 2.4 steps, rounded up to n = 3, which adds keys at one third and
            // two thirds of the gap. The minimum of 2 gives even a very short gap one key on the
            // curve.
            const int n = std::max(2, static_cast<int>(std::ceil((t1 - t0) / kStep)));
            for (int k = 1; k < n; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(n);
                out.push_back({t0 + (t1 - t0) * f, v0 + (v - v0) * Eased(ease, f), false});
            }
        }
        out.push_back({keys[i].first, v, false});
    }
    return out;
}

// Lets several calls build up one track. The sort is stable, so keys with equal times stay in the
// order they were added, and Sample relies on the times rising.
void Merge(std::vector<RigKey>& into, std::vector<RigKey> keys) {
    into.insert(into.end(), keys.begin(), keys.end());
    std::stable_sort(into.begin(), into.end(), [](const RigKey& a, const RigKey& b) { return a.time < b.time; });
}

// Holds the first value before the track begins and the last one after it ends; an empty track
// gives the fallback. The result is in x and y, the other two components are 0.
glm::vec4 Sample(const std::vector<RigKey>& keys, float t, glm::vec2 fallback) {
    if (keys.empty()) return glm::vec4(fallback, 0, 0);
    if (t <= keys.front().time) return glm::vec4(keys.front().value, 0, 0);
    if (t >= keys.back().time) return glm::vec4(keys.back().value, 0, 0);
    // Finds the first key strictly later than t, so the one before it is at or before t. The
    // checks above guarantee that both exist. With keys 0 at 0 s and 10 at 2 s, t = 0.5 gives f =
    // 0.25 and a value of 2.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const RigKey& k) { return v < k.time; });
    const RigKey& a = *(next - 1);
    const RigKey& b = *next;
    if (a.stepped || b.time <= a.time) return glm::vec4(a.value, 0, 0);
    const float f = (t - a.time) / (b.time - a.time);
    return glm::vec4(a.value + (b.value - a.value) * f, 0, 0);
}

glm::mat3 Affine(glm::vec2 position, float degrees, glm::vec2 scale) { return Place(position, degrees, scale); }

// JSON with every value that fits in a line kept on one line: a key per line, readable and small.
void Format(const Json& j, int indent, std::string& out) {
    const std::string flat = j.dump();
    // The indent counts towards the 110 characters, but the key in front and the comma behind do
    // not, so a finished line can be somewhat longer. Scalars cannot be split and are written
    // whole at whatever length.
    if (flat.size() + static_cast<std::size_t>(indent) <= 110 || (!j.is_object() && !j.is_array())) {
        out += flat;
        return;
    }
    out.push_back(j.is_object() ? '{' : '[');
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        out.push_back('\n');
        out.append(static_cast<std::size_t>(indent + 1), ' ');
        // Only objects have keys; asking an array iterator for one throws. Dumping the key as JSON
        // adds its quotes and escapes.
        if (j.is_object()) {
            out.append(Json(it.key()).dump());
            out.append(": ");
        }
        Format(*it, indent + 1, out);
    }
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent), ' ');
    out.push_back(j.is_object() ? '}' : ']');
}

}  // namespace

// Maps progress 0..1 to eased progress, with 0 and 1 mapped to themselves in each case. Smooth is
// slow at both ends, Out slows towards the end and In starts slowly.
float Eased(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Smooth:
            return 0.5f - 0.5f * std::cos(pi * t);
        case Ease::Out:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::In:
            return t * t * t;
        // Overshoots before settling: the curve peaks at about 1.14 near t = 0.55 and returns to
        // 1. Values blended with it therefore pass their target for a while, which colours must
        // tolerate.
        case Ease::Pop: {
            const float s = 1.70158f * 1.2f;
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
    }
    return t;
}

// Angles are in degrees and are added to the bone's setup rotation by Pose. Repeated calls for one
// bone add to the same track, and naming a bone here for the first time creates its entry.
RigAnimation& RigAnimation::Rotate(const std::string& bone, std::vector<std::pair<float, float>> keys, Ease ease) {
    Merge(bones[bone].rotate, EasedKeys(keys, ease, [](float v) { return glm::vec2(v, 0.0f); }));
    return *this;
}

// The keys are offsets from the bone's setup position, not positions in their own right.
RigAnimation& RigAnimation::Move(const std::string& bone, std::vector<std::pair<float, glm::vec2>> keys, Ease ease) {
    Merge(bones[bone].translate, EasedKeys(keys, ease, [](glm::vec2 v) { return v; }));
    return *this;
}

// Scale keys are factors, so 1 on both axes leaves the bone at its own size.
RigAnimation& RigAnimation::Scale(const std::string& bone, std::vector<std::pair<float, glm::vec2>> keys, Ease ease) {
    Merge(bones[bone].scale, EasedKeys(keys, ease, [](glm::vec2 v) { return v; }));
    return *this;
}

// Samples a sine wave about twelve times per period over the whole animation: a duration of 2 with
// a period of 1 gives 24 segments and 25 keys. The period must not be zero. Phase counts in whole
// turns, so 0.25 starts at the peak. The ends meet without a jump when the duration is a whole
// number of periods.
RigAnimation& RigAnimation::Sway(const std::string& bone, float centre, float amplitude, float period, float phase) {
    std::vector<std::pair<float, float>> keys;
    const int n = std::max(1, static_cast<int>(std::lround(duration / period * 12.0f)));
    for (int i = 0; i <= n; ++i) {
        const float t = duration * static_cast<float>(i) / static_cast<float>(n);
        keys.push_back({t, centre + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * (t / period + phase))});
    }
    // The keys already trace the curve, so easing between them would only distort it and add more
    // keys.
    return Rotate(bone, keys, Ease::Linear);
}

// Samples like Sway, but both axes share one sine, so the bone moves back and forth along a
// straight line through centre.
RigAnimation& RigAnimation::Bob(const std::string& bone, glm::vec2 amplitude, float period, float phase, glm::vec2 centre) {
    std::vector<std::pair<float, glm::vec2>> keys;
    const int n = std::max(1, static_cast<int>(std::lround(duration / period * 12.0f)));
    for (int i = 0; i <= n; ++i) {
        const float t = duration * static_cast<float>(i) / static_cast<float>(n);
        keys.push_back({t, centre + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * (t / period + phase))});
    }
    return Move(bone, keys, Ease::Linear);
}

// Each key switches the slot to the named attachment until the next key; nullopt hides it. With
// equal times the key added last wins, since the stable sort leaves it last and Pose takes the
// last one that has been reached.
RigAnimation& RigAnimation::Show(const std::string& slot, std::vector<std::pair<float, std::optional<std::string>>> keys) {
    auto& track = slots[slot].attachment;
    for (auto& [t, name] : keys) track.push_back({t, name});
    std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

// Bakes easing into colour keys the same way EasedKeys does for vectors. Pose uses these colours
// in place of the slot's own colour and does not multiply the two.
RigAnimation& RigAnimation::Tint(const std::string& slot, std::vector<std::pair<float, Rgba>> keys, Ease ease) {
    auto& track = slots[slot].color;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && ease != Ease::Linear) {
            const float t0 = keys[i - 1].first, t1 = keys[i].first;
            const int n = std::max(2, static_cast<int>(std::ceil((t1 - t0) / kStep)));
            for (int k = 1; k < n; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(n);
                track.push_back({t0 + (t1 - t0) * f, Mix(keys[i - 1].second, keys[i].second, Eased(ease, f))});
            }
        }
        track.push_back({keys[i].first, keys[i].second});
    }
    std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

// An empty parent marks a root. Add parents before their children: Pose walks the bones once in
// this order and reads the parent's finished matrix.
void Rig::AddBone(std::string name, std::string parent, glm::vec2 position, float rotation) {
    bones_.push_back({std::move(name), std::move(parent), position, rotation});
}

// Slots added later are drawn on top. An empty setupAttachment leaves the slot bare until an
// animation shows something in it.
void Rig::AddSlot(std::string name, std::string bone, std::string setupAttachment, Rgba color) {
    slots_.push_back({std::move(name), std::move(bone), std::move(setupAttachment), color});
}

void Rig::AddSkin(const std::string& skin) {
    if (!HasSkin(skin)) skins_.push_back({skin, {}});
}

bool Rig::HasSkin(const std::string& skin) const {
    return std::any_of(skins_.begin(), skins_.end(), [&](const auto& s) { return s.first == skin; });
}

// Stores a trimmed picture under a skin, slot and name, replacing an earlier entry with the same
// three. The name kept is the one ShareSprite returns, not the one passed in.
void Rig::Attach(ArtFiles& files, const std::string& skin, const std::string& slot, const std::string& name,
                 const std::string& sprite, const Canvas& drawn) {
    AddSkin(skin);
    // Only the painted part: the renderer blends every pixel of a quad, clear ones too.
    const Canvas picture = drawn.Trimmed();
    Attached a;
    a.attachment.sprite = files.ShareSprite(sprite, picture);
    // Pixels become rig units here: 200 pixels at 2 per unit make a width of 100.
    a.attachment.size = {static_cast<float>(picture.width()) / picture.pixelsPerUnit(),
                         static_cast<float>(picture.height()) / picture.pixelsPerUnit()};
    // Trimming moves the middle of the picture, so its centre in drawing units becomes the offset.
    // This keeps the paint where it was drawn relative to the bone.
    a.pictureCentre = picture.units().Centre();
    a.attachment.offset = a.pictureCentre;
    for (auto& [n, slots] : skins_)
        if (n == skin) slots[slot][name] = a;
}

// Stores an entry with no sprite. Find returns it before trying the default skin, so this skin
// shows nothing where the default one may have a picture.
void Rig::AttachNothing(const std::string& skin, const std::string& slot, const std::string& name) {
    AddSkin(skin);
    for (auto& [n, slots] : skins_)
        if (n == skin) slots[slot][name] = Attached{};
}

// Finds or creates by name. The duration counts only on creation; a later call with another value
// gets the existing animation unchanged.
RigAnimation& Rig::Animation(const std::string& name, float duration) {
    for (RigAnimation& a : animations_)
        if (a.name == name) return a;
    animations_.push_back({});
    animations_.back().name = name;
    animations_.back().duration = duration;
    return animations_.back();
}

// Covers the slots that exist at the time of the call, so it belongs after the last AddSlot.
void Rig::AddHidingAnimation(const std::string& name) {
    RigAnimation& a = Animation(name, 0.0f);
    for (const Slot& s : slots_) a.Show(s.name, {{0.0f, std::nullopt}});
}

std::vector<std::string> Rig::AnimationNames() const {
    std::vector<std::string> out;
    for (const RigAnimation& a : animations_) out.push_back(a.name);
    return out;
}

std::vector<std::string> Rig::SkinNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : skins_) out.push_back(n);
    return out;
}

// Ends the process on an unknown name, so callers can use the result as an index without checking
// it.
int Rig::BoneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    std::fprintf(stderr, "brimlo-art: no bone '%s'\n", name.c_str());
    std::abort();
}

// Writes values equal to the defaults by leaving them out: zero offsets and rotations, white slot
// colours and empty names. The insertion order is kept in the text, so the same rig gives the same
// layout.
std::string Rig::ToJson() const {
    Json doc;
    Json bones = Json::array();
    for (const Bone& b : bones_) {
        Json j;
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.position.x != 0.0f) j["x"] = Round(b.position.x);
        if (b.position.y != 0.0f) j["y"] = Round(b.position.y);
        if (b.rotation != 0.0f) j["rotation"] = Round(b.rotation);
        bones.push_back(j);
    }
    doc["bones"] = bones;
    Json slots = Json::array();
    for (const Slot& s : slots_) {
        Json j{{"name", s.name}, {"bone", s.bone}};
        if (!(s.color == Rgba{1, 1, 1, 1})) j["color"] = HexOf(s.color);
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        slots.push_back(j);
    }
    doc["slots"] = slots;
    Json skins = Json::object();
    for (const auto& [skin, bySlot] : skins_) {
        Json js = Json::object();
        for (const Slot& s : slots_) {  // in draw order, so the file reads top to bottom
            auto it = bySlot.find(s.name);
            if (it == bySlot.end()) continue;
            Json jslot = Json::object();
            for (const auto& [name, a] : it->second) {
                // An entry from AttachNothing becomes a clear box of zero size, so the name still
                // exists in the skin but draws nothing.
                if (a.attachment.sprite.empty()) {
                    jslot[name] = {{"type", "box"}, {"width", 0}, {"height", 0}, {"color", "#00000000"}};
                    continue;
                }
                Json ja{{"type", "sprite"}, {"sprite", a.attachment.sprite}, {"width", Round(a.attachment.size.x)},
                        {"height", Round(a.attachment.size.y)}};
                if (a.attachment.offset.x != 0.0f) ja["x"] = Round(a.attachment.offset.x);
                if (a.attachment.offset.y != 0.0f) ja["y"] = Round(a.attachment.offset.y);
                jslot[name] = ja;
            }
            js[s.name] = jslot;
        }
        skins[skin] = js;
    }
    doc["skins"] = skins;
    Json animations = Json::object();
    for (const RigAnimation& a : animations_) {
        Json ja;
        ja["duration"] = Round(a.duration);
        Json jb = Json::object();
        // Walking bones_ instead of the track map gives a stable order. It also means that a track
        // under a name never passed to AddBone does not reach the output; slots below work the
        // same way.
        for (const Bone& bone : bones_) {
            auto it = a.bones.find(bone.name);
            if (it == a.bones.end()) continue;
            Json t = Json::object();
            auto keys = [](const std::vector<RigKey>& ks, bool scalar) {
                Json arr = Json::array();
                for (const RigKey& k : ks) {
                    Json jk{{"time", Round(k.time)}};
                    if (scalar) {
                        jk["value"] = Round(k.value.x);
                    } else {
                        jk["x"] = Round(k.value.x);
                        jk["y"] = Round(k.value.y);
                    }
                    // Keys without a curve entry are the ones that Sample blends linearly.
                    if (k.stepped) jk["curve"] = "stepped";
                    arr.push_back(jk);
                }
                return arr;
            };
            if (!it->second.rotate.empty()) t["rotate"] = keys(it->second.rotate, true);
            if (!it->second.translate.empty()) t["translate"] = keys(it->second.translate, false);
            if (!it->second.scale.empty()) t["scale"] = keys(it->second.scale, false);
            jb[bone.name] = t;
        }
        if (!jb.empty()) ja["bones"] = jb;
        Json jsl = Json::object();
        for (const Slot& slot : slots_) {
            auto it = a.slots.find(slot.name);
            if (it == a.slots.end()) continue;
            Json t = Json::object();
            if (!it->second.color.empty()) {
                Json arr = Json::array();
                for (const RigColorKey& k : it->second.color) arr.push_back({{"time", Round(k.time)}, {"color", HexOf(k.color)}});
                t["color"] = arr;
            }
            if (!it->second.attachment.empty()) {
                Json arr = Json::array();
                for (const RigAttachmentKey& k : it->second.attachment) {
                    Json jk{{"time", Round(k.time)}};
                    // A JSON null is how a hidden slot is written, matching nullopt in Show.
                    jk["name"] = k.name ? Json(*k.name) : Json(nullptr);
                    arr.push_back(jk);
                }
                t["attachment"] = arr;
            }
            jsl[slot.name] = t;
        }
        if (!jsl.empty()) ja["slots"] = jsl;
        animations[a.name] = ja;
    }
    doc["animations"] = animations;
    std::string out;
    Format(doc, 0, out);
    return out + "\n";
}

// Looks in the requested skin first and then in "default", so a skin needs to hold only what
// differs. Returns null if neither has the attachment; the pointer refers to the rig's own entry.
const Rig::Attached* Rig::Find(const std::string& skin, const std::string& slot, const std::string& name) const {
    for (const std::string& s : {skin, std::string("default")})
        for (const auto& [n, bySlot] : skins_) {
            if (n != s) continue;
            auto sl = bySlot.find(slot);
            if (sl == bySlot.end()) continue;
            auto at = sl->second.find(name);
            if (at != sl->second.end()) return &at->second;
        }
    return nullptr;
}

// Returns the visible sprites in draw order, each with its matrix and colour. A name that matches
// no animation gives the setup pose, which QuarterTurns uses by passing an empty one.
std::vector<Rig::Placed> Rig::Pose(const std::string& animation, float time, const std::string& skin) const {
    const RigAnimation* anim = nullptr;
    for (const RigAnimation& a : animations_)
        if (a.name == animation) anim = &a;
    std::vector<glm::mat3> world(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        glm::vec2 position = b.position, scale(1.0f);
        float rotation = b.rotation;
        if (anim) {
            if (auto it = anim->bones.find(b.name); it != anim->bones.end()) {
                // Rotation and translation add to the setup pose while scale multiplies, so the
                // fallbacks of 0 and 1 leave a bone without such keys as it was.
                rotation += Sample(it->second.rotate, time, glm::vec2(0.0f)).x;
                position += glm::vec2(Sample(it->second.translate, time, glm::vec2(0.0f)));
                scale *= glm::vec2(Sample(it->second.scale, time, glm::vec2(1.0f)));
            }
        }
        const glm::mat3 local = Affine(position, rotation, scale);
        world[i] = b.parent.empty() ? local : world[static_cast<std::size_t>(BoneIndex(b.parent))] * local;
    }
    std::vector<Placed> out;
    for (const Slot& slot : slots_) {
        std::optional<std::string> name = slot.attachment;
        Rgba color = slot.color;
        if (anim) {
            if (auto it = anim->slots.find(slot.name); it != anim->slots.end()) {
                const RigAttachmentKey* key = nullptr;
                // The keys are sorted, so the last match is the one in force. Before the first key
                // the slot keeps its setup attachment.
                for (const RigAttachmentKey& k : it->second.attachment)
                    if (k.time <= time) key = &k;
                if (key) name = key->name;
                const auto& ck = it->second.color;
                if (!ck.empty()) {
                    if (time <= ck.front().time) {
                        color = ck.front().color;
                    } else if (time >= ck.back().time) {
                        color = ck.back().color;
                    } else {
                        for (std::size_t i = 1; i < ck.size(); ++i)
                            if (ck[i].time >= time) {
                                const float span = ck[i].time - ck[i - 1].time;
                                color = Mix(ck[i - 1].color, ck[i].color, span > 0 ? (time - ck[i - 1].time) / span : 0.0f);
                                break;
                            }
                    }
                }
            }
        }
        if (!name || name->empty()) continue;
        const Attached* a = Find(skin, slot.name, *name);
        if (!a || a->attachment.sprite.empty() || color.a <= 0.0f) continue;
        const glm::mat3 attachment = Affine(a->attachment.offset, a->attachment.rotation, glm::vec2(1.0f));
        const glm::mat3 toCentre = Affine(-a->pictureCentre, 0.0f, glm::vec2(1.0f));
        // Read from right to left: the picture's centre moves to the origin, the attachment's
        // rotation and offset apply, then the bone's world matrix. Rotation therefore turns the
        // picture about its own centre.
        out.push_back({slot.name, a->attachment.sprite, world[static_cast<std::size_t>(BoneIndex(slot.bone))] * attachment * toCentre, color});
    }
    return out;
}

// Lists sprites of the default skin that end up turned by 90 degrees either way, apart from slots
// in turnable_. It looks at the final matrix, so turns inherited from parent bones count too.
std::vector<std::string> Rig::QuarterTurns() const {
    std::vector<std::string> out;
    auto check = [&](const std::string& animation, float time) {
        for (const Placed& p : Pose(animation, time, "default")) {
            if (std::find(turnable_.begin(), turnable_.end(), p.slot) != turnable_.end()) continue;
            // The first matrix column is where the picture's x axis points. An angle of -90 folds
            // to 90 and is 0 off, so it is reported; 45 is 45 off and passes.
            const float degrees = std::atan2(p.pictureToSkeleton[0][1], p.pictureToSkeleton[0][0]) * 180.0f / std::numbers::pi_v<float>;
            const float off = std::abs(std::fmod(std::abs(degrees), 180.0f) - 90.0f);
            if (off < 0.05f) out.push_back(animation + " at " + std::to_string(time) + ": " + p.sprite);
        }
    };
    check("", 0.0f);
    for (const RigAnimation& a : animations_) {
        // Checks the start, the end and each rotate key, including those baked in by easing.
        // Moments between keys are not sampled, and a time that occurs twice can list a sprite
        // twice.
        std::vector<float> times{0.0f, a.duration};
        for (const auto& [bone, track] : a.bones)
            for (const RigKey& k : track.rotate) times.push_back(k.time);
        for (float t : times) check(a.name, t);
    }
    return out;
}

// Paints from back to front, because Pose keeps the slot order. The files must hold the sprites
// under the names that Attach stored.
void Rig::DrawPose(Canvas& canvas, const ArtFiles& files, const std::string& animation, float time, const std::string& skin,
                   const glm::mat3& skeletonToCanvas) const {
    for (const Placed& p : Pose(animation, time, skin))
        canvas.Draw(files.Sprite(p.sprite), skeletonToCanvas * p.pictureToSkeleton, 1.0f, p.color);
}

}  // namespace brimlo::art
