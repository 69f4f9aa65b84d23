/*
 * Turns an object template into live scene objects in separate passes over the whole tree.
 * BuildInactive first creates the objects under an inactive root, then adds the components, and
 * then reads their fields, resolving references through a map from template nodes to new objects.
 * Build places the finished root and activates it last. The public overloads differ only in the
 * pose they pass and in checking a shared pointer for null.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ContentJson.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

// Pairs a new object with the template node it came from. The list is in tree order, parents
// before children, so the later passes can loop instead of recursing.
struct Built {
    GameObject* object;
    const TemplateObject* node;
};

// Resolves a path by finding the node in the template and then the object made for it, so a
// reference leads into this instance and not to another one of the same template. Both methods
// return an error text, empty on success.
class InstanceResolver final : public ReferenceResolver {
public:
    InstanceResolver(const ObjectTemplate& t, const std::unordered_map<const TemplateObject*, GameObject*>& objects)
        : template_(t), objects_(objects) {}

    std::string Object(std::string_view path, Ref<GameObject>& out) override {
        std::string error;
        // The lookup with at() relies on the map covering the whole tree, which holds because
        // fields are read only after all objects exist.
        if (const TemplateObject* node = template_.FindObject(path, error)) out = objects_.at(node);
        return error;
    }
    std::string ComponentOf(std::string_view path, const std::type_info& type, Ref<Component>& out) override {
        std::string error;
        const TemplateObject* node = template_.FindObject(path, error);
        if (!node) return error;
        // The first match in component order wins when an object has several components of the
        // wanted type.
        for (Component* c : objects_.at(node)->components())
            if (ComponentRegistry::IsA(*c, type)) {
                out = c;
                return {};
            }
        return fmt::format("object '{}' has no such component", path);
    }

private:
    const ObjectTemplate& template_;
    const std::unordered_map<const TemplateObject*, GameObject*>& objects_;
};

// References of a template instance's components start from that instance's root.
class RebasedResolver final : public ReferenceResolver {
public:
    RebasedResolver(ReferenceResolver& inner, const std::string& base) : inner_(inner), base_(base) {}
    std::string Object(std::string_view path, Ref<GameObject>& out) override { return inner_.Object(Rebased(path), out); }
    std::string ComponentOf(std::string_view path, const std::type_info& type, Ref<Component>& out) override {
        return inner_.ComponentOf(Rebased(path), type, out);
    }

private:
    std::string Rebased(std::string_view path) const {
        // With the base 'L/Door', the path 'Knob' becomes 'L/Door/Knob' and '.' becomes 'L/Door'.
        // An empty path is passed on unchanged, as it would otherwise turn into 'L/Door/'.
        if (path == ".") return base_;
        if (path.empty()) return std::string(path);
        return base_ + "/" + std::string(path);
    }
    ReferenceResolver& inner_;
    const std::string& base_;
};

// Expects a newly created transform: an angle of 0 is not written, so a rotation already there
// would stay.
void ApplyPose(Transform& t, const TemplateObject& node) {
    t.SetLocalPosition(node.position);
    if (node.angle != 0.0f) t.SetLocalAngle(node.angle);
    t.SetLocalScale(node.scale);
}

}  // namespace

namespace detail {

// The whole instance with its fields set, its root still inactive: nothing has woken yet.
GameObject* BuildInactive(const ObjectTemplate& original, Transform* parent) {
    std::vector<Built> built;
    built.reserve(original.objectCount());
    std::unordered_map<const TemplateObject*, GameObject*> objects;
    objects.reserve(original.objectCount());

    // The root stays inactive until everything is in place: no component wakes half-built.
    const TemplateObject& rootNode = original.root();
    GameObject* root = GameObject::Create(rootNode.name);
    root->SetActive(false);
    try {
        // A lambda cannot name itself, so it receives itself as the first argument to recurse.
        auto create = [&](auto& self, const TemplateObject& node, GameObject* go) -> void {
            go->SetTag(node.tag);
            go->SetLayer(node.layer);
            ApplyPose(go->transform(), node);
            built.push_back({go, &node});
            objects.emplace(&node, go);
            for (const TemplateObject& childNode : node.children) {
                GameObject* child = GameObject::Create(childNode.name);
                child->transform().SetParent(&go->transform(), false);
                // Children take their authored active flag at once, since the inactive root holds
                // them back anyway. The root's own flag is left to Build.
                if (!childNode.active) child->SetActive(false);
                self(self, childNode, child);
            }
        };
        create(create, rootNode, root);
        if (parent) root->transform().SetParent(parent, false);

        // Components are added to the whole tree before any field is read, because a reference may
        // point at a component of an object further down the list.
        for (const Built& b : built)
            for (const TemplateComponent& c : b.node->components) {
                Component* added = c.type->add(*b.object);
                if (!c.enabled) added->SetEnabled(false);
            }

        InstanceResolver resolver(original, objects);
        for (const Built& b : built) {
            const auto& comps = b.object->components();
            // Index i pairs a template component with the one added for it. This needs
            // components() to list exactly what the pass above added, in the same order; an extra
            // entry would send fields to the wrong component.
            for (std::size_t i = 0; i < b.node->components.size(); ++i) {
                const TemplateComponent& c = b.node->components[i];
                RebasedResolver rebased(resolver, c.referenceBase);
                // With an empty base the paths already start at this template, so the plain
                // resolver serves.
                ReferenceResolver& references = c.referenceBase.empty() ? static_cast<ReferenceResolver&>(resolver) : rebased;
                JsonFieldReader reader(c.fields, original.file(), b.node->path, c.type->name, references);
                try {
                    reader.Read(*comps[i]);
                } catch (const ContentError&) {
                    // Read has already put file and place into these errors; the next handler
                    // would add them a second time.
                    throw;
                } catch (const std::exception& e) {
                    ContentJson::FailAt(original.file(), reader.Place(), "", e.what());
                }
            }
        }
    } catch (...) {
        // The caller never receives the root on failure, so the partly built tree has to be
        // destroyed here.
        Destroy(root);
        throw;
    }
    return root;
}

}  // namespace detail

namespace {

GameObject* Build(const ObjectTemplate& original, Transform* parent, const std::optional<glm::vec3>& position,
                  const std::optional<glm::quat>& rotation) {
    GameObject* root = detail::BuildInactive(original, parent);
    // These are world values, so they are set after the root has its parent; set earlier, the
    // parent's transform would shift them.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    // Activation comes last so that components wake with their final pose. If the template's root
    // is inactive, the instance is returned inactive.
    if (original.root().active) root->SetActive(true);
    return root;
}

// Checks before dereferencing; the returned reference is valid only as long as the caller's
// pointer keeps the template alive.
const ObjectTemplate& Require(const std::shared_ptr<const ObjectTemplate>& original) {
    if (!original) throw ContentError("Instantiate: the object template is missing (null)");
    return *original;
}

}  // namespace

GameObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    return Build(original, parent, std::nullopt, std::nullopt);
}

GameObject* Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Build(original, parent, position, rotation);
}

GameObject* Instantiate(const std::shared_ptr<const ObjectTemplate>& original, Transform* parent) {
    return Instantiate(Require(original), parent);
}

GameObject* Instantiate(const std::shared_ptr<const ObjectTemplate>& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return Instantiate(Require(original), position, rotation, parent);
}

}  // namespace engine
