#include "engine/content/ObjectTemplate.h"

#include "engine/content/ContentJson.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace engine {
namespace detail {
GameObject* BuildInactive(const ObjectTemplate& original, Transform* parent);  // Instantiate.cpp
}  // namespace detail

namespace {

constexpr int kMaxDepth = 64;

std::string ObjectPlace(const std::string& path) { return fmt::format("object '{}'", path); }

class Parser {
public:
    void ReadObject(const ContentJson& value, TemplateObject& out, const std::string& parentPath, int depth,
                    std::size_t& count) {
        const ContentJson here = value.Within(ObjectPlace(parentPath.empty() ? "(root)" : parentPath + "/?"));
        if (depth > kMaxDepth) here.Fail("objects nested too deeply");
        if (!here.IsObject()) here.Fail(fmt::format("expected an object, got {}", here.raw().type_name()));
        ++count;
        const auto name = here.Optional("name");
        if (!name || !name->raw().is_string() || name->raw().get_ref<const std::string&>().empty())
            here.Member("name").Fail("expected a non-empty string");
        out.name = name->String();
        if (out.name.find('/') != std::string::npos) name->Fail("names may not contain '/'");
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;

        const ContentJson object = value.Within(ObjectPlace(out.path));
        for (const auto& [key, v] : object.Members()) {
            if (key == "name") {
            } else if (key == "tag") {
                out.tag = v.String();
            } else if (key == "layer") {
                out.layer = v.Int();
                if (out.layer < 0 || out.layer > 31) v.Fail("a layer is 0 to 31");
            } else if (key == "active") {
                out.active = v.Bool();
            } else if (key == "position") {
                out.position = v.Vec(2, 3);
            } else if (key == "rotation") {
                out.angle = v.Float();
            } else if (key == "scale") {
                out.scale = v.Vec(2, 3);
                if (v.ArraySize() == 2) out.scale.z = 1.0f;
            } else if (key == "components") {
                for (std::size_t i = 0; i < v.ArraySize(); ++i) ReadComponent(v.Element(i), out);
            } else if (key == "children") {
                out.children.resize(v.ArraySize());
                for (std::size_t i = 0; i < v.ArraySize(); ++i)
                    ReadObject(v.Element(i), out.children[i], out.path, depth + 1, count);
            } else {
                v.Fail("no such key");
            }
        }
    }

private:
    // Problems with a component's type are named at its entry in "components", the rest at the
    // component's own keys.
    void ReadComponent(const ContentJson& c, TemplateObject& out) {
        if (!c.IsObject()) c.Fail("each component is an object with a \"type\"");
        const auto type = c.Optional("type");
        if (!type || !type->raw().is_string()) c.Fail("a component without a \"type\"");
        const std::string& name = type->raw().get_ref<const std::string&>();
        TemplateComponent tc;
        tc.type = ComponentRegistry::Find(name);
        if (!tc.type)
            c.Fail(fmt::format("unknown component type '{}': no component type of that name is registered", name));
        tc.place = fmt::format("{}: component '{}'", ObjectPlace(out.path), name);
        const ContentJson component = c.Within(tc.place);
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

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Read(const ContentJson& doc) {
    std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
    t->file_ = doc.file();
    Parser().ReadObject(doc, t->root_, "", 0, t->objectCount_);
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
