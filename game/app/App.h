#pragma once
// The composition root: boots Brimlo the same way for the window, the headless driver and the
// tests (component registration, content root, data folder and preference store, services,
// random seed, first scene), and tears it down again.
#include "engine/core/PlayerLoop.h"
#include "game/app/BootOptions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

class GameManager;

class App {
public:
    static constexpr const char* STORE_FILE = "prefs.db";

    // Boots in this order: a fresh engine; engine and game components registered; the content
    // root set; the data folder made and the preference store opened there (in memory, with one
    // console line saying why, when that fails); the random sources seeded; the services chosen
    // and installed; the scene files registered and the first scene loaded. Bad content is
    // reported on the console and the game stays up; a damaged file it cannot run without stops
    // the boot before the first scene with one message (see BootCheck). One App at a time, on the
    // main thread.
    explicit App(BootOptions options);
    // Frees every object, then closes the store and removes the services.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const BootOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    const Services& services() const { return Services::Current(); }

    // Where the preference store keeps progress: its file, or memory when no file could be used.
    bool storeInMemory() const { return storeInMemory_; }
    const std::filesystem::path& storePath() const { return storePath_; }
    // One line on the store: where it is, or why progress is kept in memory.
    const std::string& storeStatus() const { return storeStatus_; }

    // Why the boot stopped before the first scene (a content file the game cannot run without is
    // damaged; the message names it and the window shows it), or empty.
    const std::string& bootError() const { return bootError_; }

    // The scenes the content provides, by name.
    const std::vector<std::string>& scenes() const { return scenes_; }
    // The game manager of the running game; none when the first scene carried none.
    GameManager* manager() const;

    // The data folder of a desktop install: $BRIMLO_DATA, else $XDG_DATA_HOME/brimlo, else
    // ~/.local/share/brimlo.
    static std::filesystem::path DefaultDataDir();

private:
    void OpenStore();
    static Services ChooseServices(const BootOptions& options);

    BootOptions options_;
    std::filesystem::path storePath_;
    bool storeInMemory_ = false;
    std::string storeStatus_;
    std::vector<std::string> scenes_;
    std::string bootError_;
    engine::SystemHandle handOffSystem_;
};

}  // namespace game
