// brimlo-sim: runs Brimlo without a window at a fixed frame time, reading one command per line on
// standard input and answering each with one JSON line. `--tour` walks the app states once.
#include "SessionReplay.h"
#include "SimArgs.h"
#include "SimDriver.h"
#include "SimOptions.h"

#include "engine/core/Log.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::string error;
    const auto options = brimlo::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "brimlo-sim: " << error << "\n" << brimlo::SimOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << brimlo::SimOptions::Usage();
        return 0;
    }
    // Console lines are answers to `log`; only the one about the store is said at once.
    engine::Debug::SetEcho(false);
    try {
        if (options->replayFile) return brimlo::PlayReplayFile(*options, std::cout, std::cerr);
        brimlo::SimDriver driver(*options);
        if (driver.app().storeInMemory()) std::cerr << "brimlo-sim: " << driver.app().storeStatus() << "\n";
        if (options->tour)
            driver.Tour(std::cout);
        else
            driver.Run(std::cin, std::cout);
        if (driver.recording()) {
            try {
                driver.StopRecording();
            } catch (const brimlo::SimError& e) {
                std::cerr << "brimlo-sim: " << e.what() << "\n";
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "brimlo-sim: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "brimlo-sim: stopped by an unexpected failure\n";
    }
    return 1;
}
