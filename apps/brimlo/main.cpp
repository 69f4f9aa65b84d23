// The windowed game. Until the game's app shell is plugged in it shows the engine's demo level.
#include "DemoScene.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineComponents.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    const auto options = engine::SdlAppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brimlo: %s\nusage: brimlo [--screenshot PATH] [--frames N] [--size WxH]\n", error.c_str());
        return 2;
    }
    engine::SdlApp app(*options);
    if (!app.Open()) return 1;
    // The game's start-up goes here, between opening the window and running the loop.
    engine::RegisterEngineComponents();
    brimlo::BuildDemoScene();
    return app.Run();
}
