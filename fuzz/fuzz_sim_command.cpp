// Feeds arbitrary bytes to the headless driver as command lines: every line it answers must get
// one line of valid JSON with an "ok" field, and nothing may crash or hang.
#include "LineReader.h"
#include "SimDriver.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

void Check(const std::string& answer) {
    bool good = answer.find('\n') == std::string::npos;
    try {
        const auto j = nlohmann::json::parse(answer);
        good = good && j.is_object() && j.contains("ok") && j["ok"].is_boolean();
    } catch (const nlohmann::json::exception&) {
        good = false;
    }
    if (!good) {
        std::fprintf(stderr, "bad answer: %s\n", answer.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::SetEcho(false);
        // Each input's fresh data folder goes to memory-backed storage when there is some: the
        // store's synced writes then cost nothing.
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
        return true;
    }();
    (void)ready;
    // A fresh game for every input, so that a finding replays from its input alone; small bounds
    // keep one input quick.
    brimlo::SimOptions options;
    options.seed = 1;
    options.maxFrames = 120;
    options.maxLineBytes = 256;
    options.maxLogLines = 64;
    brimlo::SimDriver driver(options);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    brimlo::LineReader reader(in, options.maxLineBytes);
    std::string line;
    while (!driver.quitting()) {
        const auto read = reader.Next(line);
        if (read == brimlo::LineReader::Result::End) break;
        if (read == brimlo::LineReader::Result::TooLong)
            Check(driver.RefuseLongLine());
        else if (auto answer = driver.Answer(line))
            Check(*answer);
    }
    return 0;
}
