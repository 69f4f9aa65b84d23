// Mutates the numbers of a real level (a thrower, a receiver, a moving plate, saws, the walls'
// pose; the thrower's aim and throw fields, the plate's move time and size) and plays it with one
// throw: every value must load and play, or be refused as a broken level with a content error.
// Nothing the physics, the tweens or the camera cannot take may reach them: no abort, no hang.
//
// Input: a throw angle byte, then mutations of 5 bytes each: which number (one byte, modulo the
// count), and a value: one of a table of hostile numbers, or the 4 bytes as a float.
#include "SimDriver.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kHostile[] = {0.0,   -0.0,   1e-30, -1e-30, 1e-9,   1e-3,    0.01,  -1.0, 0.5,
                               100.0, 1e4,    1e5,   1e6,    -1e6,   1e20,    -1e20, 3e38, -3e38,
                               1e39,  1e300,  -1e300, 16777217.0, 2147483648.0, 4294967296.0};

// The level with every pose field present and the fields it may override spelt out, so that
// each can be mutated.
json BaseLevel() {
    std::ifstream in(fs::path(BRIMLO_SOURCE_DIR) / "content" / "Levels" / "LevelController20.json");
    json level = json::parse(in);
    level["position"] = {0, 0};
    level["scale"] = {1, 1};
    level["rotation"] = 0;
    for (json& child : level["children"]) {
        if (!child.contains("position")) child["position"] = {0, 0};
        if (!child.contains("scale")) child["scale"] = {1, 1};
        if (!child.contains("rotation")) child["rotation"] = 0;
        const std::string name = child["name"];
        if (name == "Thrower")
            child["fields"] = {{"ThrowerController",
                                {{"_maxDistance", 7}, {"_powerForce", 50}, {"_rotateSpeed", 100}, {"_widthLine", 0.08},
                                 {"_maxIterations", 2}}}};
        if (name == "Plate") child["fields"]["BoxCollider2D"] = {{"size", {1.6, 0.3}}, {"offset", {0, 0}}};
    }
    return level;
}

void Numbers(json& j, std::vector<json*>& out) {
    if (j.is_number()) {
        out.push_back(&j);
    } else if (j.is_structured()) {
        for (json& e : j) Numbers(e, out);
    }
}

// A copy of the content in a folder of this process's own, whose first level is rewritten.
const fs::path& Content() {
    static const fs::path root = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("brimlo-fuzz-level-" + std::to_string(::getpid()));
        fs::remove_all(dir, ec);
        fs::copy(fs::path(BRIMLO_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Content(), ignored);
        });
        return dir;
    }();
    return root;
}

void Check(const std::optional<std::string>& answer) {
    if (!answer) return;
    try {
        const json j = json::parse(*answer);
        if (j.is_object() && j.contains("ok")) return;
    } catch (const json::exception&) {
    }
    std::fprintf(stderr, "bad answer: %s\n", answer->c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::SetEcho(false);
        std::error_code ec;
        if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    json level = BaseLevel();
    std::vector<json*> numbers;
    Numbers(level, numbers);
    for (std::size_t at = 1; at + 5 <= size && at < 1 + 5 * 16; at += 5) {
        json& target = *numbers[data[at] % numbers.size()];
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + at + 1, 4);
        if (bits >> 31) {
            target = kHostile[bits % std::size(kHostile)];
        } else {
            float f = 0.0f;
            std::memcpy(&f, &bits, 4);
            if (std::isfinite(f)) target = f;
        }
    }
    {
        std::ofstream out(Content() / "Levels" / "LevelController1.json", std::ios::trunc);
        out << level.dump();
    }
    brimlo::SimOptions options;
    options.seed = 1;
    options.maxFrames = 600;
    options.firstScene = "Lobby";
    options.contentDir = Content();
    brimlo::SimDriver sim(options);
    const int angle = data[0] * 360 / 256;
    for (const std::string& line : {std::string("frames 1"), std::string("fire app Play"),
                                   std::string("until play=Aiming 2"), "throw " + std::to_string(angle),
                                   std::string("wait 3"), std::string("state")})
        Check(sim.Answer(line));
    return 0;
}
