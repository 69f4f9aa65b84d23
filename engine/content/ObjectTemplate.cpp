/*
 * Reads a template's JSON into a tree of TemplateObject and checks it before anyone can use it.
 * LoadResource and Parse both end in Read, which parses the tree, bounds the composed poses and
 * then builds a trial instance. Parser::ReadObject recurses through the children; for an instance
 * of another template it first copies that tree in and then applies the entry's own keys on top.
 * Component fields stay raw JSON here, each component carrying the base its references start from.
 * FindObject later resolves such reference paths against the finished tree.
 */
#include "engine/content/ObjectTemplate.h"

#include "engine/content/ContentJson.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace detail {
GameObject* BuildInactive(const ObjectTemplate& original, Transform* parent);  // Instantiate.cpp
}  // namespace detail

namespace {

// Bounds the recursion of ReadObject over authored nesting. The root is depth 0, so depth 64 is
// still accepted and 65 fails.
constexpr int kMaxDepth = 64;

std::string ObjectPlace(const std::string& path) { return fmt::format("object '{}'", path); }

class Parser {
public:
    // parentRelative: the parent's reference path from this template's root ("" for the root).
    // merging: `out` is an object of a copied instance that this entry changes.
    void ReadObject(const ContentJson& value, TemplateObject& out, const std::string& parentPath,
                    const std::string& parentRelative, int depth, std::size_t& count, bool merging = false) {
        // The object's name isn't known yet, so early problems are placed at "(root)" or
        // "Parent/?". Once the name is settled, the keys are read under the real path.
        const ContentJson here = value.Within(ObjectPlace(parentPath.empty() ? "(root)" : parentPath + "/?"));
        if (depth > kMaxDepth) here.Fail("objects nested too deeply");
        if (!here.IsObject()) here.Fail(fmt::format("expected an object, got {}", here.raw().type_name()));
        const auto instanceOf = here.Optional("template");
        const auto name = here.Optional("name");
        const bool named = name && name->raw().is_string() && !name->raw().get_ref<const std::string&>().empty();
        // Only an instance may leave the name out, as it then keeps the name of the copied root. A
        // name that is present but empty or not a string fails either way.
        if (!named && (!instanceOf || name)) here.Member("name").Fail("expected a non-empty string");
        if (instanceOf) {
            // The copy replaces the whole of `out`, so it must come before any of the entry's own
            // values are stored. It also adds the other template's object count, root included. A
            // merged child was counted with that copy and adds nothing: a prop of 3 objects with
            // one child changed and one added makes 4.
            CopyInstance(*instanceOf, out, count);
        } else if (!merging) {
            ++count;
        }
        const bool instanceTree = merging || instanceOf;
        if (named) out.name = name->String();
        // The slash separates names in reference paths, so a name containing one could not be
        // reached by FindObject.
        if (out.name.find('/') != std::string::npos) here.Member("name").Fail("names may not contain '/'");
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        // Unlike `path`, this leaves out the root's name, as references do: below a root "Level",
        // the object with path "Level/Characters/Thrower" has the relative path
        // "Characters/Thrower".
        const std::string ownRelative = depth == 0              ? std::string()
                                        : parentRelative.empty() ? out.name
                                                                 : parentRelative + "/" + out.name;
        if (instanceOf) {
            // Both calls must run before "components" is read: at this point the tree holds only
            // copied components, and only those should have their references start at the
            // instance. Components added by this entry keep an empty base and resolve from this
            // template's root.
            RenamePaths(out, out.path);
            Rebase(out, ownRelative);
        }

        const ContentJson object = value.Within(ObjectPlace(out.path));
        for (const auto& [key, v] : object.Members()) {
            // Both keys were handled above; the empty branch keeps them from being reported as
            // unknown.
            if (key == "name" || key == "template") {
            } else if (key == "fields") {
                if (!instanceOf) v.Fail("only a template instance takes \"fields\"");
                Override(v, out);
            } else if (key == "tag") {
                out.tag = v.String();
            } else if (key == "layer") {
                out.layer = v.Int();
                if (out.layer < 0 || out.layer > 31) v.Fail("a layer is 0 to 31");
            } else if (key == "active") {
                out.active = v.Bool();
            } else if (key == "position") {
                out.position = v.Vec(2, 3);
                for (int i = 0; i < 3; ++i)
                    if (std::abs(out.position[i]) > limits::kMaxCoordinate)
                        v.Fail(fmt::format("{0} is beyond the bound of a coordinate (-{1} to {1})", out.position[i],
                                           limits::kMaxCoordinate));
            } else if (key == "rotation") {
                out.angle = v.Float();
                if (std::abs(out.angle) > limits::kMaxAngle)
                    v.Fail(fmt::format("{0} is beyond the bound of a rotation (-{1} to {1} degrees)", out.angle, limits::kMaxAngle));
            } else if (key == "scale") {
                out.scale = v.Vec(2, 3);
                // Two numbers say nothing about z, and the loop below checks z as well, so it gets
                // the neutral value: [2, 3] becomes (2, 3, 1).
                if (v.ArraySize() == 2) out.scale.z = 1.0f;
                for (int i = 0; i < 3; ++i) {
                    const float size = std::abs(out.scale[i]);
                    // The check is written as a negated range so that a NaN, which fails every
                    // comparison, is rejected too. Taking the absolute value admits mirrored
                    // scales: -2 is judged as 2.
                    if (!(size >= limits::kMinScale && size <= limits::kMaxScale))
                        v.Fail(fmt::format("{} is not a scale of {} to {} (or its mirror)", out.scale[i],
                                           limits::kMinScale, limits::kMaxScale));
                }
            } else if (key == "components") {
                for (std::size_t i = 0; i < v.ArraySize(); ++i) ReadComponent(v.Element(i), out);
            } else if (key == "children") {
                for (std::size_t i = 0; i < v.ArraySize(); ++i) {
                    const ContentJson child = v.Element(i);
                    // Inside an instance, a child named like one of the prop's changes that one.
                    if (TemplateObject* existing = instanceTree ? ExistingChild(out, child.raw()) : nullptr) {
                        // The existing child keeps whatever the entry doesn't mention. The pointer
                        // stays valid during the call, because the recursion grows the child's own
                        // vector and not out.children.
                        ReadObject(child, *existing, out.path, ownRelative, depth + 1, count, true);
                        continue;
                    }
                    // The child is appended first and filled in place. The reference from back()
                    // holds through the recursion for the same reason as above; the next
                    // emplace_back may move the children, so it must not be kept.
                    out.children.emplace_back();
                    ReadObject(child, out.children.back(), out.path, ownRelative, depth + 1, count);
                }
            } else {
                v.Fail("no such key");
            }
        }
    }

private:
    // The other template's tree, copied in; its references rebased onto this instance.
    static void CopyInstance(const ContentJson& v, TemplateObject& out, std::size_t& count) {
        if (!v.raw().is_string() || v.raw().get_ref<const std::string&>().empty())
            v.Fail("expected the resource path of a template");
        std::shared_ptr<const ObjectTemplate> other;
        // An error from the other template is reported again at this "template" entry, so the
        // message shows both where the instance is and what was wrong with its source.
        try {
            other = Resources::Require<ObjectTemplate>(v.String());
        } catch (const ContentError& e) {
            v.Fail(e.what());
        }
        // A deep copy of a shared, const template: overrides and added children change this
        // instance only.
        out = other->root();
        count += other->objectCount();
    }

    // Puts the instance's path in front of each component's base. Nested instances build up from
    // the inside out: a base "Gun" set while reading the prop becomes "Characters/Thrower/Gun"
    // when the prop is placed at "Characters/Thrower", and an empty base becomes
    // "Characters/Thrower".
    static void Rebase(TemplateObject& node, const std::string& instancePath) {
        if (instancePath.empty()) return;
        for (TemplateComponent& c : node.components)
            c.referenceBase = c.referenceBase.empty() ? instancePath : instancePath + "/" + c.referenceBase;
        for (TemplateObject& child : node.children) Rebase(child, instancePath);
    }

    // An entry with its own "template" is a new child even when the name matches. Malformed
    // entries return null as well, so that ReadObject reports them with its usual messages. Among
    // children of equal name the first is taken.
    static TemplateObject* ExistingChild(TemplateObject& parent, const nlohmann::json& child) {
        if (!child.is_object() || child.contains("template")) return nullptr;
        auto name = child.find("name");
        if (name == child.end() || !name->is_string()) return nullptr;
        for (TemplateObject& c : parent.children)
            if (c.name == name->get_ref<const std::string&>()) return &c;
        return nullptr;
    }

    // Copied nodes still carry paths from their own template, such as "Thrower/AimLine"; under a
    // new parent, and perhaps a new name, that becomes "Level/Characters/Thrower/AimLine".
    static void RenamePaths(TemplateObject& node, const std::string& path) {
        node.path = path;
        for (TemplateObject& child : node.children) RenamePaths(child, path + "/" + child.name);
    }

    // "Type" or "Child/Path:Type" -> fields merged into the first such component there.
    static void Override(const ContentJson& v, TemplateObject& out) {
        if (!v.IsObject()) v.Fail("expected an object of \"Type\" or \"Child/Path:Type\" keys");
        for (const auto& [key, fields] : v.Members()) {
            // Splits at the last colon: "AimLine:LineRenderer" gives path "AimLine" and type
            // "LineRenderer". Without a colon the whole key is the type and the empty path skips
            // the walk, leaving the instance's root.
            const std::size_t colon = key.rfind(':');
            const std::string path = colon == std::string::npos ? std::string() : key.substr(0, colon);
            const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            TemplateObject* node = &out;
            std::size_t start = 0;
            // Each round takes one name. For "A/B" the parts are [0,1) and [2,3), after which
            // start is 4, past the size of 3, and the loop ends. A trailing slash leaves an empty
            // last part, which matches no child and fails.
            while (!path.empty() && start <= path.size()) {
                const std::size_t end = std::min(path.find('/', start), path.size());
                const std::string part = path.substr(start, end - start);
                auto found = std::find_if(node->children.begin(), node->children.end(),
                                          [&](const TemplateObject& c) { return c.name == part; });
                if (found == node->children.end()) v.Fail(fmt::format("'{}': no object '{}'", key, path));
                node = &*found;
                start = end + 1;
            }
            auto component = std::find_if(node->components.begin(), node->components.end(),
                                          [&](const TemplateComponent& c) { return c.type->name == type; });
            if (component == node->components.end())
                v.Fail(fmt::format("'{}': object '{}' has no component '{}'", key, node->path, type));
            if (!fields.IsObject()) v.Fail(fmt::format("'{}': expected an object of fields", key));
            // Merges one level deep: a listed field is replaced whole, arrays and objects
            // included, and unlisted ones keep the prop's value. Field names aren't checked here;
            // that is left to the trial instance in Check.
            for (auto f = fields.raw().begin(); f != fields.raw().end(); ++f) component->fields[f.key()] = f.value();
        }
    }

    // Problems with a component's type are named at its entry in "components", the rest at the
    // component's own keys.
    static void ReadComponent(const ContentJson& c, TemplateObject& out) {
        if (!c.IsObject()) c.Fail("each component is an object with a \"type\"");
        const auto type = c.Optional("type");
        if (!type || !type->raw().is_string()) c.Fail("a component without a \"type\"");
        const std::string& name = type->raw().get_ref<const std::string&>();
        // referenceBase stays empty, so references start at the root of the template being read,
        // even for a component added inside an instance.
        TemplateComponent tc;
        tc.type = ComponentRegistry::Find(name);
        if (!tc.type)
            c.Fail(fmt::format("unknown component type '{}': no component type of that name is registered", name));
        const ContentJson component = c.Within(fmt::format("{}: component '{}'", ObjectPlace(out.path), name));
        for (const auto& [key, v] : component.Members()) {
            if (key == "type") continue;
            if (key == "enabled") {
                tc.enabled = v.Bool();
            } else if (key == "fields") {
                if (!v.IsObject()) v.Fail("expected an object");
                tc.fields = v.raw();
            } else {
                v.Fail("no such key");
            }
        }
        out.components.push_back(std::move(tc));
    }
};

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::LoadResource(const std::filesystem::path& file,
                                                                  const std::string&) {
    return Read(ContentJson::Open(file));
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string file) {
    return Read(ContentJson::Parse(text, std::move(file)));
}

// Each object's pose relative to the root stays inside the bounds too: scales multiply down the
// tree and positions add up, so in-range values can still compose into a place or a size the
// physics cannot take. `reach` bounds the distance from the root, `least`/`most` the scale.
static void CheckComposed(const std::string& file, const TemplateObject& node, float reach, float least, float most) {
    const auto fail = [&](std::string_view field, std::string problem) {
        ContentJson::FailAt(file, ObjectPlace(node.path), field, problem);
    };
    // A rotated child can line its x axis up with the parent's y, so the smallest and largest
    // factors are multiplied regardless of axis. A scale of (2, 0.5) above one of (3, 1) gives
    // least 0.5 and most 6. Only x and y count.
    least *= std::min(std::abs(node.scale.x), std::abs(node.scale.y));
    most *= std::max(std::abs(node.scale.x), std::abs(node.scale.y));
    if (least < limits::kMinScale || most > limits::kMaxScale)
        fail("scale", fmt::format("with the scales above it, {} to {} times the root's size, outside {} to {}", least,
                                  most, limits::kMinScale, limits::kMaxScale));
    for (const TemplateObject& child : node.children) {
        // The child's offset is stretched by at most `most`, whatever the rotations, so the sum is
        // an upper bound on its distance: reach 10, most 2 and a child at (3, 4) give 10 + 2 * 5 =
        // 20.
        const float away = reach + most * glm::length(glm::vec2(child.position));
        if (away > limits::kMaxCoordinate)
            ContentJson::FailAt(file, ObjectPlace(child.path), "position",
                                fmt::format("with the poses above it, {0} from the root, beyond the bound of a "
                                            "coordinate (-{1} to {1})",
                                            away, limits::kMaxCoordinate));
        CheckComposed(file, child, away, least, most);
    }
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Read(const ContentJson& doc) {
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
    t->file_ = doc.file();
    Parser().ReadObject(doc, t->root_, "", "", 0, t->objectCount_);
    // The root's own position opens the reach, while its scale is applied by the first call. This
    // precedes Check so that the trial instance is built only from poses within the bounds.
    CheckComposed(t->file_, t->root_, glm::length(glm::vec2(t->root_.position)), 1.0f, 1.0f);
    t->Check();
    return t;
}

// A trial instance, built and set up but never woken, checks every field, reference and asset
// with the components' own code; it is destroyed at once (it goes at the end of the frame).
void ObjectTemplate::Check() const { Destroy(detail::BuildInactive(*this, nullptr)); }

// Paths start below the root, whose own name is not part of them. `error` is written only on
// failure, so callers should judge by the null result.
const TemplateObject* ObjectTemplate::FindObject(std::string_view path, std::string& error) const {
    if (path == ".") return &root_;
    if (path.empty()) {
        error = "an empty object path (use \".\" for the root)";
        return nullptr;
    }
    const TemplateObject* node = &root_;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        const TemplateObject* found = nullptr;
        // The scan goes on after a match, because a second child of the same name makes the
        // reference ambiguous. Duplicates matter only along the path being followed; elsewhere in
        // the tree they are ignored.
        for (const TemplateObject& child : node->children) {
            if (child.name != part) continue;
            if (found) {
                error = fmt::format("the object path '{}' is ambiguous: '{}' has two children named '{}'", path,
                                    node->path, part);
                return nullptr;
            }
            found = &child;
        }
        if (!found) {
            error = fmt::format("no object '{}' in this template", path);
            return nullptr;
        }
        node = found;
        start = end + 1;
    }
    return node;
}

}  // namespace engine
