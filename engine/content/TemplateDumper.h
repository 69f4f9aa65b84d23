#pragma once
// Writes live objects back out in the object template format: a level or a test scene can be
// dumped, read as a template and instantiated again. References to objects outside the dumped
// tree are written as null; components of unregistered types are left out.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class GameObject;

class TemplateDumper {
public:
    static nlohmann::json Dump(const GameObject& root);
    static std::string DumpText(const GameObject& root, int indent = 2);
};

}  // namespace engine
