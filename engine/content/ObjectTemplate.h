#pragma once
// An object template (prefab) read from a JSON file: a tree of objects with their components and
// authored fields, checked completely when it is loaded and then instantiated any number of times.
//
// File format (every key but "name" is optional):
//     { "name": "Level", "tag": "Untagged", "layer": 0, "active": true,
//       "position": [x, y] or [x, y, z], "rotation": degrees about z, "scale": [x, y] or [x, y, z],
//       "components": [ { "type": "LevelController", "enabled": true,
//                         "fields": { "throwerController": "Characters/Thrower", ... } } ],
//       "children": [ { "name": "Characters", ... } ] }
// References in fields are paths of object names below the root ("Characters/Thrower"), "." for
// the root itself, or null.
//
// An object may be an instance of another template (a prop used by many levels):
//     { "name": "Thrower", "template": "prefabs/Thrower", "position": [0, -6],
//       "fields": { "ThemeCharacterController": { "SkinType": 1 }, "AimLine:LineRenderer": { "sortingOrder": 5 } } }
// The other template's tree is copied in; "name", "tag", "layer", "active", "position", "rotation"
// and "scale" replace those of its root, "fields" override fields of its components (by type on
// its root, or "Child/Path:Type" below it), "components" are added, and "children" are added or,
// when one is named like a child of the copy, change that child (pose, tag, layer, active, its
// own added components and children). References inside the copied tree and in "fields" stay
// relative to the instance's own root; added components resolve from this template's root.
// An event field (a button's "onClick") lists listeners that name such a path and an action:
//     "onClick": [ { "target": "Panel", "action": "LobbyHomePanel.GoLevels" } ]
// (see engine/core/AuthoredEvent.h).
#include "engine/content/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentJson;

struct TemplateComponent {
    const ComponentRegistry::Entry* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    // Path of the template instance whose root its references start from; empty for this
    // template's own root.
    std::string referenceBase;
};

struct TemplateObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    float angle = 0.0f;  // degrees about z
    glm::vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateObject> children;
    std::string path;  // "Root/Child", for messages
};

class ObjectTemplate {
public:
    // The loader Resources uses for "<path>.json" (see ContentAssets.h).
    static std::shared_ptr<const ObjectTemplate> LoadResource(const std::filesystem::path& file,
                                                              const std::string& path);
    // Parses and checks a template; `file` names it in error messages. Throws ContentError.
    static std::shared_ptr<const ObjectTemplate> Parse(std::string_view text, std::string file);

    const std::string& file() const { return file_; }
    const TemplateObject& root() const { return root_; }
    std::size_t objectCount() const { return objectCount_; }

    // The object at a reference path; null with a reason when there is none or more than one.
    const TemplateObject* FindObject(std::string_view path, std::string& error) const;

private:
    ObjectTemplate() = default;
    static std::shared_ptr<const ObjectTemplate> Read(const ContentJson& doc);
    void Check() const;

    std::string file_;
    TemplateObject root_;
    std::size_t objectCount_ = 0;
};

}  // namespace engine
