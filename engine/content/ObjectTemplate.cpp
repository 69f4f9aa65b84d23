#include "engine/content/ObjectTemplate.h"

#include "engine/content/EngineComponents.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace detail {
GameObject* BuildInactive(const ObjectTemplate& original, Transform* parent);  // Instantiate.cpp
}  // namespace detail

namespace {

using nlohmann::json;

constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(const std::string& file) : file_(file) {}

    // parentRelative: the parent's reference path from this template's root ("" for the root).
    // merging: `out` is an object of a copied instance that this entry changes.
    void ReadObject(const json& j, TemplateObject& out, const std::string& parentPath, const std::string& parentRelative,
                    int depth, std::size_t& count, bool merging = false) {
        const std::string place = parentPath.empty() ? "(root)" : parentPath + "/?";
        if (depth > kMaxDepth) Fail(place, "", "objects nested too deeply");
        if (!j.is_object()) Fail(place, "", fmt::format("expected an object, got {}", j.type_name()));
        auto instanceOf = j.find("template");
        auto name = j.find("name");
        const bool named = name != j.end() && name->is_string() && !name->get_ref<const std::string&>().empty();
        if (!named && (instanceOf == j.end() || name != j.end())) Fail(place, "name", "expected a non-empty string");
        if (instanceOf != j.end()) {
            CopyInstance(*instanceOf, out, place, count);
        } else if (!merging) {
            ++count;
        }
        const bool instanceTree = merging || instanceOf != j.end();
        if (named) out.name = name->get<std::string>();
        if (out.name.find('/') != std::string::npos) Fail(place, "name", "names may not contain '/'");
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        const std::string ownRelative = depth == 0              ? std::string()
                                        : parentRelative.empty() ? out.name
                                                                 : parentRelative + "/" + out.name;
        if (instanceOf != j.end()) {
            RenamePaths(out, out.path);
            Rebase(out, ownRelative);
        }

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            try {
                if (key == "name" || key == "template") {
                } else if (key == "fields") {
                    if (instanceOf == j.end()) throw std::invalid_argument("only a template instance takes \"fields\"");
                    Override(v, out);
                } else if (key == "tag") {
                    if (!v.is_string()) throw std::invalid_argument("expected a string");
                    out.tag = v.get<std::string>();
                } else if (key == "layer") {
                    out.layer = JsonFieldReader::ToInt(v);
                    if (out.layer < 0 || out.layer > 31) throw std::invalid_argument("a layer is 0 to 31");
                } else if (key == "active") {
                    if (!v.is_boolean()) throw std::invalid_argument("expected true or false");
                    out.active = v.get<bool>();
                } else if (key == "position") {
                    out.position = JsonFieldReader::ToVec(v, 2, 3);
                } else if (key == "rotation") {
                    out.angle = JsonFieldReader::ToFloat(v);
                } else if (key == "scale") {
                    const int n = v.is_array() ? static_cast<int>(v.size()) : 0;
                    out.scale = JsonFieldReader::ToVec(v, 2, 3);
                    if (n == 2) out.scale.z = 1.0f;
                } else if (key == "components") {
                    if (!v.is_array()) throw std::invalid_argument("expected an array");
                    for (const json& c : v) ReadComponent(c, out);
                } else if (key == "children") {
                    if (!v.is_array()) throw std::invalid_argument("expected an array");
                    for (const json& child : v) {
                        // Inside an instance, a child named like one of the prop's changes that one.
                        if (TemplateObject* existing = instanceTree ? ExistingChild(out, child) : nullptr) {
                            ReadObject(child, *existing, out.path, ownRelative, depth + 1, count, true);
                            continue;
                        }
                        out.children.emplace_back();
                        ReadObject(child, out.children.back(), out.path, ownRelative, depth + 1, count);
                    }
                } else {
                    throw std::invalid_argument("no such key");
                }
            } catch (const std::invalid_argument& e) {
                Fail(out.path, key, e.what());
            }
        }
    }

private:
    // The other template's tree, copied in; its references rebased onto this instance.
    void CopyInstance(const json& v, TemplateObject& out, const std::string& place, std::size_t& count) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            Fail(place, "template", "expected the resource path of a template");
        std::shared_ptr<const ObjectTemplate> other;
        try {
            other = Resources::Require<ObjectTemplate>(v.get<std::string>());
        } catch (const ContentError& e) {
            Fail(place, "template", e.what());
        }
        out = other->root();
        count += other->objectCount();
    }

    static void Rebase(TemplateObject& node, const std::string& instancePath) {
        if (instancePath.empty()) return;
        for (TemplateComponent& c : node.components)
            c.referenceBase = c.referenceBase.empty() ? instancePath : instancePath + "/" + c.referenceBase;
        for (TemplateObject& child : node.children) Rebase(child, instancePath);
    }

    static TemplateObject* ExistingChild(TemplateObject& parent, const json& child) {
        if (!child.is_object() || child.contains("template")) return nullptr;
        auto name = child.find("name");
        if (name == child.end() || !name->is_string()) return nullptr;
        for (TemplateObject& c : parent.children)
            if (c.name == name->get_ref<const std::string&>()) return &c;
        return nullptr;
    }

    static void RenamePaths(TemplateObject& node, const std::string& path) {
        node.path = path;
        for (TemplateObject& child : node.children) RenamePaths(child, path + "/" + child.name);
    }

    // "Type" or "Child/Path:Type" -> fields merged into the first such component there.
    void Override(const json& v, TemplateObject& out) {
        if (!v.is_object()) throw std::invalid_argument("expected an object of \"Type\" or \"Child/Path:Type\" keys");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const std::size_t colon = key.rfind(':');
            const std::string path = colon == std::string::npos ? std::string() : key.substr(0, colon);
            const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            TemplateObject* node = &out;
            std::size_t start = 0;
            while (!path.empty() && start <= path.size()) {
                const std::size_t end = std::min(path.find('/', start), path.size());
                const std::string part = path.substr(start, end - start);
                auto found = std::find_if(node->children.begin(), node->children.end(),
                                          [&](const TemplateObject& c) { return c.name == part; });
                if (found == node->children.end()) Fail(out.path, "fields", fmt::format("'{}': no object '{}'", key, path));
                node = &*found;
                start = end + 1;
            }
            auto component = std::find_if(node->components.begin(), node->components.end(),
                                          [&](const TemplateComponent& c) { return c.type->name == type; });
            if (component == node->components.end())
                Fail(out.path, "fields", fmt::format("'{}': object '{}' has no component '{}'", key, node->path, type));
            if (!it->is_object()) Fail(out.path, "fields", fmt::format("'{}': expected an object of fields", key));
            for (auto f = it->begin(); f != it->end(); ++f) component->fields[f.key()] = f.value();
        }
    }

    void ReadComponent(const json& c, TemplateObject& out) {
        if (!c.is_object()) throw std::invalid_argument("each component is an object with a \"type\"");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) Fail(out.path, "components", "a component without a \"type\"");
        const std::string& name = type->get_ref<const std::string&>();
        TemplateComponent tc;
        tc.type = ComponentRegistry::Find(name);
        if (!tc.type) Fail(out.path, "components", fmt::format("unknown component type '{}'", name));
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) FailComponent(out.path, name, "enabled", "expected true or false");
                tc.enabled = it->get<bool>();
            } else if (it.key() == "fields") {
                if (!it->is_object()) FailComponent(out.path, name, "fields", "expected an object");
                tc.fields = *it;
            } else {
                FailComponent(out.path, name, it.key(), "no such key");
            }
        }
        out.components.push_back(std::move(tc));
    }

    [[noreturn]] void Fail(const std::string& path, std::string_view key, std::string_view problem) const {
        if (key.empty()) throw ContentError(fmt::format("{}: object '{}': {}", file_, path, problem));
        throw ContentError(fmt::format("{}: object '{}': '{}': {}", file_, path, key, problem));
    }
    [[noreturn]] void FailComponent(const std::string& path, std::string_view type, std::string_view key,
                                    std::string_view problem) const {
        throw ContentError(fmt::format("{}: object '{}': component '{}': '{}': {}", file_, path, type, key, problem));
    }

    const std::string& file_;
};

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::LoadResource(const std::filesystem::path& file,
                                                                  const std::string&) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string file) {
    RegisterEngineComponents();
    std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
    t->file_ = std::move(file);
    json doc;
    try {
        // Deep nesting is refused while parsing: later copies of a value recurse.
        const std::string& name = t->file_;
        doc = json::parse(text.begin(), text.end(), [&name](int depth, json::parse_event_t, json&) {
            if (depth > 2 * kMaxDepth)
                throw ContentError(fmt::format("{}: object '(root)': values nested too deeply", name));
            return true;
        });
    } catch (const json::exception& e) {
        throw ContentError(fmt::format("{}: object '(root)': malformed JSON: {}", t->file_, e.what()));
    }
    Parser(t->file_).ReadObject(doc, t->root_, "", "", 0, t->objectCount_);
    t->Check();
    return t;
}

// A trial instance, built and set up but never woken, checks every field, reference and asset
// with the components' own code; it is destroyed at once (it goes at the end of the frame).
void ObjectTemplate::Check() const { Destroy(detail::BuildInactive(*this, nullptr)); }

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
