/*
 * Builds a SkeletonData from a JSON document and answers lookups by name on the result.
 * LoadResource and Parse both end in Read, which hands a fresh object to SkeletonParser and
 * returns it as shared const data once parsing succeeds. The parser takes bones, slots, skins and
 * animations in that order, because the later stages turn names into indices with FindBone and
 * FindSlot, which see only what has been stored so far. A broken rule throws ContentError with the
 * file and the place in the document, so a caller does not receive a half-filled skeleton.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/content/ContentJson.h"
#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

using nlohmann::json;

// Writes straight into the private members of the SkeletonData it refers to, which the friend
// declaration there allows. That object must outlive the parser; SkeletonData::Read makes the
// parser as a temporary for one document.
class SkeletonParser {
public:
    SkeletonParser(SkeletonData& data) : d_(data) {}

    void Read(const json& doc) {
        if (!doc.is_object()) Fail("(root)", "expected an object");
        // Unknown keys are rejected before anything is read, so a misspelt "animation" is an error
        // and not a skeleton that silently has no animations.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "bones" && it.key() != "slots" && it.key() != "skins" && it.key() != "animations")
                Fail(it.key(), "no such key");
        // Bones are the one required section; slots, skins and animations may each be left out.
        ReadBones(Member(doc, "bones", "(root)"));
        if (doc.contains("slots")) ReadSlots(doc["slots"]);
        if (doc.contains("skins")) ReadSkins(doc["skins"]);
        // Guarantees a default skin, if only an empty one, so defaultSkin() is not null on a
        // parsed skeleton. SkeletonPlayer dereferences it without a check.
        if (!d_.FindSkin("default")) d_.skins_.emplace("default", SkinData{"default", {}});
        if (doc.contains("animations")) ReadAnimations(doc["animations"]);
        // Has to run after the skins are complete. The default skin must hold each named setup
        // attachment even if another skin has it too, so that a player whose skin lacks the name
        // still finds something to fall back on.
        for (const SlotData& s : d_.slots_)
            if (!s.attachment.empty() && !d_.defaultSkin()->Find(d_.FindSlot(s.name), s.attachment))
                Fail("slots/" + s.name, fmt::format("no attachment '{}' in the default skin", s.attachment));
    }

private:
    // With the file "arm.json" and the place "bones[2]/parent" the message reads "arm.json:
    // bones[2]/parent: no earlier bone 'hip'". Because it is noreturn, Number and ColorOf can end
    // in a catch block without returning a value.
    [[noreturn]] void Fail(const std::string& where, std::string_view problem) const {
        throw ContentError(fmt::format("{}: {}: {}", d_.file_, where, problem));
    }
    const json& Member(const json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) Fail(where, fmt::format("'{}' is missing", key));
        return *it;
    }
    // The fallback stands in for a missing key only. A value that is present but does not convert
    // throws: the converter's message is rethrown as a ContentError that adds the file and the
    // key's path.
    float Number(const json& j, const char* key, float fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        try {
            return ContentJson::ToFloat(*it);
        } catch (const std::invalid_argument& e) {
            Fail(where + "/" + key, e.what());
        }
    }
    // Null counts as missing. The required flag guards against a missing key, not an empty string,
    // so for an optional field an empty result may mean missing, null or "".
    std::string Text(const json& j, const char* key, const std::string& where, bool required) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) {
            if (required) Fail(where, fmt::format("'{}' is missing", key));
            return {};
        }
        if (!it->is_string()) Fail(where + "/" + key, "expected a string");
        return it->get<std::string>();
    }
    Color ColorOf(const json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return Color::White();
        try {
            return ContentJson::ToColor(*it);
        } catch (const std::invalid_argument& e) {
            Fail(where + "/" + key, e.what());
        }
    }
    // Checks that j is an object as well as its key names, so callers can look up fields
    // afterwards without testing the type themselves.
    void Keys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(where, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
                Fail(where + "/" + it.key(), "no such key");
    }

    // Keeps document order: a bone's place in this array becomes the index that parents, slots and
    // timelines refer to.
    void ReadBones(const json& bones) {
        if (!bones.is_array() || bones.empty()) Fail("bones", "expected a non-empty array");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const std::string where = fmt::format("bones[{}]", i);
            const json& b = bones[i];
            Keys(b, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            BoneData bone;
            bone.name = Text(b, "name", where, true);
            // The bone is not in the list yet, so this finds earlier bones only. For the same
            // reason a bone that names itself as its parent is rejected below.
            if (d_.FindBone(bone.name) >= 0) Fail(where, fmt::format("a second bone named '{}'", bone.name));
            const std::string parent = Text(b, "parent", where, false);
            // The two branches leave exactly one root, at index 0: the first bone cannot name a
            // parent while the list is still empty, and the later ones must. Each parent index is
            // therefore lower than its child's.
            if (!parent.empty()) {
                bone.parent = d_.FindBone(parent);  // parents come first, so poses are computed in order
                if (bone.parent < 0) Fail(where + "/parent", fmt::format("no earlier bone '{}'", parent));
            } else if (i > 0) {
                Fail(where, "only the first bone may have no parent");
            }
            bone.position = {Number(b, "x", 0, where), Number(b, "y", 0, where)};
            bone.rotation = Number(b, "rotation", 0, where);
            bone.scale = {Number(b, "scaleX", 1, where), Number(b, "scaleY", 1, where)};
            d_.bones_.push_back(std::move(bone));
        }
    }

    // The array's order is kept as well: it gives the slot indices and the order in which
    // SkeletonPlayer lists attachments for drawing.
    void ReadSlots(const json& slots) {
        if (!slots.is_array()) Fail("slots", "expected an array");
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string where = fmt::format("slots[{}]", i);
            const json& s = slots[i];
            Keys(s, where, {"name", "bone", "color", "attachment"});
            SlotData slot;
            slot.name = Text(s, "name", where, true);
            if (d_.FindSlot(slot.name) >= 0) Fail(where, fmt::format("a second slot named '{}'", slot.name));
            const std::string bone = Text(s, "bone", where, true);
            slot.bone = d_.FindBone(bone);
            if (slot.bone < 0) Fail(where + "/bone", fmt::format("no bone '{}'", bone));
            slot.color = ColorOf(s, "color", where);
            // Only the name is stored, since the skins have not been read yet; Read checks it
            // against the default skin at the end.
            slot.attachment = Text(s, "attachment", where, false);
            d_.slots_.push_back(std::move(slot));
        }
    }

    void ReadSkins(const json& skins) {
        if (!skins.is_object()) Fail("skins", "expected an object");
        for (auto sk = skins.begin(); sk != skins.end(); ++sk) {
            const std::string where = "skins/" + sk.key();
            if (!sk->is_object()) Fail(where, "expected an object of slots");
            SkinData skin{sk.key(), {}};
            for (auto sl = sk->begin(); sl != sk->end(); ++sl) {
                // Skins are keyed by slot index, not name, so the slot list must be final before
                // this runs.
                const int slot = d_.FindSlot(sl.key());
                if (slot < 0) Fail(where + "/" + sl.key(), "no such slot");
                if (!sl->is_object()) Fail(where + "/" + sl.key(), "expected an object of attachments");
                for (auto at = sl->begin(); at != sl->end(); ++at)
                    skin.attachments[slot].emplace(at.key(), ReadAttachment(*at, at.key(), where + "/" + sl.key() + "/" + at.key()));
            }
            d_.skins_.insert_or_assign(sk.key(), std::move(skin));
        }
    }

    Attachment ReadAttachment(const json& a, const std::string& name, const std::string& where) const {
        Keys(a, where, {"type", "width", "height", "radius", "sprite", "x", "y", "rotation", "color"});
        Attachment out;
        out.name = name;
        const std::string type = Text(a, "type", where, true);
        if (type == "box") {
            out.kind = Attachment::Kind::Box;
            out.size = {Number(a, "width", 1, where), Number(a, "height", 1, where)};
        } else if (type == "circle") {
            out.kind = Attachment::Kind::Circle;
            // Stored as a diameter on both axes: a radius of 0.2 gives a size of (0.4, 0.4), and
            // the default of 0.5 gives (1, 1), the same as a box without a size.
            out.size = glm::vec2(2.0f * Number(a, "radius", 0.5f, where));
        } else if (type == "sprite") {
            out.kind = Attachment::Kind::Sprite;
            out.sprite = Text(a, "sprite", where, true);
            out.size = {Number(a, "width", 1, where), Number(a, "height", 1, where)};
        } else {
            Fail(where + "/type", fmt::format("unknown attachment type '{}'", type));
        }
        out.offset = {Number(a, "x", 0, where), Number(a, "y", 0, where)};
        out.rotation = Number(a, "rotation", 0, where);
        out.color = ColorOf(a, "color", where);
        return out;
    }

    // Reads one timeline. The kind selects the fields: 0 is rotate, 1 translate, 2 scale and 3
    // colour. The duration is both input and output: it is raised to the latest key time and not
    // reset, so one variable can gather the maximum over several timelines.
    std::vector<Keyframe> ReadKeys(const json& keys, const std::string& where, int kind, float& duration) const {
        if (!keys.is_array()) Fail(where, "expected an array of keys");
        std::vector<Keyframe> out;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = fmt::format("{}[{}]", where, i);
            const json& k = keys[i];
            Keyframe key;
            // If k is not an object the lookup finds nothing and gives 0; the Keys call in the
            // branch below then rejects it.
            key.time = Number(k, "time", 0, at);
            if (kind == 0) {
                Keys(k, at, {"time", "value", "curve"});
                key.value.x = Number(k, "value", 0, at);
            } else if (kind == 1 || kind == 2) {
                Keys(k, at, {"time", "x", "y", "curve"});
                // A left-out coordinate must mean "no change": 1 for scale, which is multiplied
                // in, and 0 for translation, which is added.
                const float base = kind == 2 ? 1.0f : 0.0f;
                key.value = {Number(k, "x", base, at), Number(k, "y", base, at), 0, 0};
            } else {
                Keys(k, at, {"time", "color", "curve"});
                const Color c = ColorOf(k, "color", at);
                key.value = {c.r, c.g, c.b, c.a};
            }
            const std::string curve = Text(k, "curve", at, false);
            if (!curve.empty() && curve != "linear" && curve != "stepped") Fail(at + "/curve", "expected \"linear\" or \"stepped\"");
            key.stepped = curve == "stepped";
            // Sample does a binary search over these keys and relies on this order. Equal times
            // are allowed and make a jump: with 10 and then 50 both at 0.3, the value heads for 10
            // and becomes 50 at 0.3.
            if (key.time < 0 || (!out.empty() && key.time < out.back().time)) Fail(at + "/time", "keys must be in time order, from 0");
            duration = std::max(duration, key.time);
            out.push_back(key);
        }
        return out;
    }

    void ReadAnimations(const json& animations) {
        if (!animations.is_object()) Fail("animations", "expected an object");
        for (auto an = animations.begin(); an != animations.end(); ++an) {
            const std::string where = "animations/" + an.key();
            Keys(*an, where, {"duration", "bones", "slots"});
            AnimationData anim;
            anim.name = an.key();
            // Gathers the latest key time over the bone and slot timelines of this animation, as
            // the default duration.
            float last = 0.0f;
            if (auto bones = an->find("bones"); bones != an->end()) {
                if (!bones->is_object()) Fail(where + "/bones", "expected an object");
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    const std::string at = where + "/bones/" + b.key();
                    BoneTimelines t;
                    t.bone = d_.FindBone(b.key());
                    if (t.bone < 0) Fail(at, "no such bone");
                    Keys(*b, at, {"rotate", "translate", "scale"});
                    if (b->contains("rotate")) t.rotate = ReadKeys((*b)["rotate"], at + "/rotate", 0, last);
                    if (b->contains("translate")) t.translate = ReadKeys((*b)["translate"], at + "/translate", 1, last);
                    if (b->contains("scale")) t.scale = ReadKeys((*b)["scale"], at + "/scale", 2, last);
                    anim.bones.push_back(std::move(t));
                }
            }
            if (auto slots = an->find("slots"); slots != an->end()) {
                if (!slots->is_object()) Fail(where + "/slots", "expected an object");
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    const std::string at = where + "/slots/" + s.key();
                    SlotTimelines t;
                    t.slot = d_.FindSlot(s.key());
                    if (t.slot < 0) Fail(at, "no such slot");
                    Keys(*s, at, {"color", "attachment"});
                    if (s->contains("color")) t.color = ReadKeys((*s)["color"], at + "/color", 3, last);
                    if (auto keys = s->find("attachment"); keys != s->end()) {
                        if (!keys->is_array()) Fail(at + "/attachment", "expected an array of keys");
                        for (std::size_t i = 0; i < keys->size(); ++i) {
                            const std::string k = fmt::format("{}/attachment[{}]", at, i);
                            const json& key = (*keys)[i];
                            Keys(key, k, {"time", "name"});
                            AttachmentKey a;
                            a.time = Number(key, "time", 0, k);
                            // The same order rule as in ReadKeys; the player takes the last key
                            // whose time has come, so a later entry must not have an earlier time.
                            if (a.time < 0 || (!t.attachment.empty() && a.time < t.attachment.back().time))
                                Fail(k + "/time", "keys must be in time order, from 0");
                            // A missing or null name leaves the optional empty, which hides the
                            // slot from that key on. Anything else must be a string, or Text
                            // throws.
                            if (auto n = key.find("name"); n != key.end() && !n->is_null()) a.name = Text(key, "name", k, true);
                            last = std::max(last, a.time);
                            t.attachment.push_back(std::move(a));
                        }
                    }
                    anim.slots.push_back(std::move(t));
                }
            }
            // With bone keys up to 0.3 and an attachment key at 0.5 the duration is 0.5. A given
            // duration wins even if it is shorter, and playback then ends or loops before the
            // later keys.
            anim.duration = an->contains("duration") ? Number(*an, "duration", 0, where) : last;
            if (anim.duration < 0) Fail(where + "/duration", "must not be negative");
            d_.animations_.insert_or_assign(anim.name, std::move(anim));
        }
    }

    SkeletonData& d_;
};

// Looks in this skin alone; falling back to the default skin is up to the caller. The result
// points into the map, so it lasts only as long as the skeleton data that owns the skin.
const Attachment* SkinData::Find(int slot, std::string_view name) const {
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(name);
    return a == s->second.end() ? nullptr : &a->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadResource(const std::filesystem::path& file, const std::string&) {
    return Read(ContentJson::Open(file));
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string file) {
    return Read(ContentJson::Parse(text, std::move(file)));
}

// The object is still mutable while the parser fills it and becomes const on return, which is what
// lets several players share it.
std::shared_ptr<const SkeletonData> SkeletonData::Read(const ContentJson& doc) {
    auto data = std::make_shared<SkeletonData>();
    // Must be set before parsing, since Fail puts it at the front of its messages.
    data->file_ = doc.file();
    SkeletonParser(*data).Read(doc.raw());
    return data;
}

// A linear search that returns the index or -1. During parsing it covers only the bones added so
// far, and the checks for duplicates and parent order depend on that.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The map compares with std::less<>, so a string_view is looked up without building a std::string.
// Null means there is no such skin.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// Names come in the map's sorted order, not document order, and include "default" even when the
// document did not define it.
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    for (const auto& [name, skin] : skins_) out.push_back(name);
    return out;
}

// Sorted by name too, for the same reason.
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (const auto& [name, anim] : animations_) out.push_back(name);
    return out;
}

}  // namespace engine
