#pragma once
// The command-line options every Brimlo program shares: --data DIR, --content DIR, --remote FILE,
// --ads FILE and --offline, read into the composition root's options.
#include "game/app/BootOptions.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

enum class BootArgument {
    Other,    // args[i] is not one of the shared options; nothing was read
    Taken,    // read into the options; i is on its last word
    Invalid,  // a shared option without its value; error says which
};

// Reads the shared option at args[i], moving i past its value.
BootArgument ReadBootArgument(const std::vector<std::string>& args, std::size_t& i, BootOptions& boot,
                              std::string& error);

}  // namespace game
