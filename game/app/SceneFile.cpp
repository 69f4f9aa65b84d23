/*
 * Turns a scene's JSON list into loaded object templates and registers it as a scene that can be
 * built on demand. RegisterAll loads each listed file through Resources, which comes back to
 * LoadResource; Build later instantiates the roots in file order.
 */
#include "game/app/SceneFile.h"

#include "engine/content/ContentJson.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

#include <fmt/format.h>

namespace game {

std::shared_ptr<const SceneFile> SceneFile::LoadResource(const std::filesystem::path& file, const std::string&) {
    const engine::ContentJson root = engine::ContentJson::Open(file);
    root.AllowOnly({"objects"});
    const engine::ContentJson objects = root["objects"];
    auto scene = std::make_shared<SceneFile>();
    for (std::size_t i = 0; i < objects.ArraySize(); ++i) {
        const engine::ContentJson entry = objects.Element(i);
        const std::string path = entry.String();
        try {
            scene->roots_.push_back(engine::Resources::Require<engine::ObjectTemplate>(path));
        } catch (const engine::ContentError& e) {
            // Reports the template's error again from this entry, so the message gains the scene
            // file and field in front of the inner cause.
            entry.Fail(e.what());
        }
    }
    return scene;
}

void SceneFile::Build() const {
    for (const auto& root : roots_) engine::Instantiate(root);
}

std::vector<std::string> SceneFile::RegisterAll(std::string_view folder, std::vector<Failure>* failures) {
    std::vector<std::string> names;
    for (const std::string& path : engine::Resources::List(folder, kExtension)) {
        const std::string name = std::filesystem::path(path).filename().string();
        const auto registerIt = [&] {
            auto scene = engine::Resources::Require<SceneFile>(path);
            // The lambda holds the shared pointer, which keeps the scene and its templates alive
            // for as long as the registration does.
            engine::SceneManager::RegisterScene(name, [scene](engine::Scene&) { scene->Build(); });
            // Reached only when loading and registering did not throw, so a bad file never appears
            // among the returned names.
            names.push_back(name);
        };
        if (!failures) {
            engine::Guarded(fmt::format("scene file '{}'", path), registerIt);
            continue;
        }
        try {
            registerIt();
        } catch (const std::exception& e) {
            failures->push_back({name, fmt::format("scene file '{}': {}", path, e.what())});
        }
    }
    return names;
}

}  // namespace game
