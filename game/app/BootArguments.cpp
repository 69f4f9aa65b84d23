/*
 * Matches one word against the shared options and stores its value in the boot options, reporting
 * the outcome to the caller's argument loop.
 */
#include "game/app/BootArguments.h"

namespace game {

BootArgument ReadBootArgument(const std::vector<std::string>& args, std::size_t& i, BootOptions& boot,
                              std::string& error) {
    const std::string& a = args[i];
    if (a == "--offline") {
        boot.offline = true;
        return BootArgument::Taken;
    }
    const bool file = a == "--remote" || a == "--ads";
    if (!file && a != "--data" && a != "--content") return BootArgument::Other;
    // An empty value counts as missing, and i stays on the option.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + (file ? " needs a file" : " needs a folder");
        return BootArgument::Invalid;
    }
    // Leaves i on the value: for {"--ads", "a.json"} it goes from 0 to 1, and the caller's own
    // increment then passes it.
    const std::string& value = args[++i];
    if (a == "--remote")
        boot.remoteFile = value;
    else if (a == "--ads")
        boot.adsFile = value;
    else
        (a == "--data" ? boot.dataDir : boot.contentRoot) = value;
    return BootArgument::Taken;
}

}  // namespace game
