// brimlo-sim: runs Brimlo without a window at a fixed frame time, taking commands on standard
// input (one per line) and answering in JSON. `--tour` walks the app states and prints them.
#include "SimShell.h"

#include "engine/prefs/PreferenceStore.h"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    bool tour = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tour") == 0) {
            tour = true;
        } else if (std::strcmp(argv[i], "--prefs") == 0 && i + 1 < argc) {
            engine::PreferenceStore::UseDefaultPath(argv[++i]);
        } else {
            std::cerr << "usage: brimlo-sim [--tour] [--prefs FILE]\n";
            return 2;
        }
    }
    SimShell shell(std::cout);
    if (tour) {
        shell.Tour();
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line))
        if (!shell.Run(line)) break;
    return 0;
}
