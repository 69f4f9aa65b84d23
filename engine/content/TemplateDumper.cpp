/*
 * Builds a JSON tree from a live object tree by recursion, handing the top object down unchanged
 * so that references at any depth are written as paths from it. Each registered component drives a
 * visitor through its own VisitFields, and the visitor stores every field under the name the
 * component passes. Name, position and scale are always written, while tag, layer, active state,
 * rotation and enabled state appear only when they differ from the value tested here.
 */
#include "engine/content/TemplateDumper.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

json Vec(const glm::vec2& v) { return json::array({v.x, v.y}); }
json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Holds references to the root and to the output object, so both must outlive the writer;
// DumpObject makes a new one for each component. The visitor interface hands fields over as
// mutable references, but this class only reads them.
class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(const GameObject& root, json& out) : root_(root), out_(out) {}

    using FieldVisitor::Field;
    void Field(std::string_view name, bool& v) override { Put(name, v); }
    void Field(std::string_view name, int& v) override { Put(name, v); }
    void Field(std::string_view name, float& v) override { Put(name, v); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, glm::vec2& v) override { Put(name, Vec(v)); }
    void Field(std::string_view name, glm::vec3& v) override { Put(name, Vec(v)); }
    void Field(std::string_view name, Color& c) override { Put(name, json::array({c.r, c.g, c.b, c.a})); }
    void IntListField(std::string_view name, std::vector<int>& v) override { Put(name, v); }
    void FloatListField(std::string_view name, std::vector<float>& v) override { Put(name, v); }
    void Field(std::string_view name, std::vector<glm::vec2>& v) override {
        json a = json::array();
        for (const auto& p : v) a.push_back(Vec(p));
        Put(name, std::move(a));
    }
    void Field(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
    // A null reference keeps its key with a null value, because PathOf turns a null pointer into
    // JSON null.
    void Field(std::string_view name, Ref<GameObject>& v) override { Put(name, PathOf(v.Get())); }
    // Entries that are null or outside the tree become null instead of being dropped, so indices
    // hold: three references with the middle one outside give ["A", null, "B"].
    void ObjectListField(std::string_view name, std::vector<Ref<GameObject>>& v) override {
        json a = json::array();
        for (const auto& r : v) a.push_back(PathOf(r.Get()));
        Put(name, std::move(a));
    }
    // Only the path of the object carrying the component is written; neither the component's type
    // nor the declared field type goes into the value.
    void ComponentField(std::string_view name, Ref<Component>& v, const std::type_info&) override {
        Put(name, v ? PathOf(&v->gameObject()) : json());
    }
    void ComponentListField(std::string_view name, std::vector<Ref<Component>>& v, const std::type_info&) override {
        json a = json::array();
        for (const auto& r : v) a.push_back(r ? PathOf(&r->gameObject()) : json());
        Put(name, std::move(a));
    }
    // An asset that did not come from Resources has an empty path and is written as null, the same
    // as an unset field.
    void AssetField(std::string_view name, std::shared_ptr<const void>& v, const AssetType&) override {
        const std::string path = v ? Resources::PathOf(v.get()) : std::string();
        Put(name, path.empty() ? json() : json(path));
    }
    // Listeners without an action are skipped because the name is read through that pointer. One
    // whose target is gone is still written, with a null target.
    void EventField(std::string_view name, AuthoredEvent& v) override {
        json a = json::array();
        for (const PersistentListener& l : v.persistentListeners()) {
            if (!l.action) continue;
            json lj = {{"target", TargetPath(l.target.Get())}, {"action", l.action->name}};
            // The alternative held decides the JSON type, so an int 2 becomes "argument": 2. The
            // monostate branch is dropped at compile time, as it has no JSON form, and the key is
            // then absent.
            std::visit([&lj](const auto& arg) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(arg)>, std::monostate>) lj["argument"] = arg;
            }, l.argument);
            a.push_back(std::move(lj));
        }
        Put(name, std::move(a));
    }

private:
    // Assigns by key, so a component that visits the same name twice keeps the last value.
    void Put(std::string_view name, json value) { out_[std::string(name)] = std::move(value); }

    // Path below the dumped root; null when the object is outside it.
    json PathOf(const GameObject* go) const {
        if (!go) return json();
        std::vector<const std::string*> names;
        // Climbs from the object to the root, collecting names on the way, so they come out
        // deepest first and are joined in reverse. For Levels under Panels under the root, the
        // list is Levels, Panels and the result "Panels/Levels". The root's own name is never part
        // of a path.
        for (const Transform* t = &go->transform(); t; t = t->parent()) {
            if (&t->gameObject() == &root_) {
                if (names.empty()) return ".";
                std::string path;
                for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
                return path;
            }
            names.push_back(&t->gameObject().name());
        }
        // The climb passed the topmost parent without meeting the root, so the object lies outside
        // the dumped tree.
        return json();
    }

    // A listener's target may be a component or a GameObject, and both end up as an object path. A
    // null target fails both casts and comes out as null.
    json TargetPath(Object* target) const {
        if (auto* c = dynamic_cast<Component*>(target)) return PathOf(&c->gameObject());
        return PathOf(dynamic_cast<GameObject*>(target));
    }

    const GameObject& root_;
    json& out_;
};

json DumpObject(const GameObject& go, const GameObject& root) {
    json j = json::object();
    j["name"] = go.name();
    if (go.tag() != "Untagged") j["tag"] = go.tag();
    if (go.layer() != 0) j["layer"] = go.layer();
    if (!go.activeSelf()) j["active"] = false;
    const Transform& t = go.transform();
    j["position"] = Vec(t.localPosition());
    if (t.localAngle() != 0.0f) j["rotation"] = t.localAngle();
    j["scale"] = Vec(t.localScale());
    json components = json::array();
    for (Component* c : go.components()) {
        // Destroyed components can still be in the list, so they are filtered here, as destroyed
        // children are below.
        if (c->IsDestroyed()) continue;
        // typeid of the dereferenced pointer gives the component's actual class, which is what the
        // registry is searched by.
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeid(*c));
        if (!entry) continue;
        json cj = {{"type", entry->name}};
        if (!c->enabled()) cj["enabled"] = false;
        json fields = json::object();
        JsonFieldWriter writer(root, fields);
        c->VisitFields(writer);
        if (!fields.empty()) cj["fields"] = std::move(fields);
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    json children = json::array();
    // Skipping a destroyed child leaves out its whole subtree, since the recursion never enters
    // it.
    for (const Transform* child : t.children())
        if (!child->gameObject().IsDestroyed()) children.push_back(DumpObject(child->gameObject(), root));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

json TemplateDumper::Dump(const GameObject& root) {
    return DumpObject(root, root);
}

// The indent goes straight to the JSON library, where a negative value gives one compact line. Its
// dump throws when a string is not valid UTF-8.
std::string TemplateDumper::DumpText(const GameObject& root, int indent) { return Dump(root).dump(indent); }

}  // namespace engine
