#pragma once
// A scene authored as content: a file under scenes/ naming the object templates of its root
// objects in order ({"objects": ["scenes/Lobby/GameManager", ...]}); the file name is the scene's.
#include "engine/content/ObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SceneFile {
public:
    static constexpr std::string_view kExtension = ".json";
    static constexpr const char* FOLDER = "scenes";

    // Reads the file and every template it names; a bad file, a missing template or a bad one is
    // a ContentError naming the scene file and the field. The loader Resources uses for
    // "scenes/<name>.json" (see GameComponents.h).
    static std::shared_ptr<const SceneFile> LoadResource(const std::filesystem::path& file, const std::string& path);

    const std::vector<std::shared_ptr<const engine::ObjectTemplate>>& roots() const { return roots_; }
    // Creates the root objects in the scene being built.
    void Build() const;

    // A scene file that could not be registered, and why.
    struct Failure {
        std::string name;     // the scene's name ("Lobby")
        std::string message;  // the ContentError's text, naming the file and the field
    };

    // Registers every scene file of the folder with the scene manager under its file name. A bad
    // file is left out: it is reported as an error line, or, when `failures` is given, added there
    // instead for the caller to report. Returns the names registered.
    static std::vector<std::string> RegisterAll(std::string_view folder = FOLDER, std::vector<Failure>* failures = nullptr);

private:
    std::vector<std::shared_ptr<const engine::ObjectTemplate>> roots_;
};

}  // namespace game
