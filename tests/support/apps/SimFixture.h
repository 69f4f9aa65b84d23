#pragma once
// Test support: a headless driver on a data folder of the test's own, and answers read back as
// JSON (parsing also proves each answer is one valid JSON line with an "ok" field).
#include "SimDriver.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace brimlo::test {

// Parses one answer line; a failure names the line.
inline nlohmann::json ParseAnswer(const std::string& line) {
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(line);  // rejects invalid UTF-8 as well
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not valid JSON (" << e.what() << "): " << line;
        return nlohmann::json::object();
    }
    EXPECT_TRUE(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean()) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
    return answer;
}

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TempPath("sim");
        std::filesystem::remove_all(folder);
        options.dataDir = folder / "data";
        // These sessions start in the lobby; the loading scene's way there is tested on its own.
        options.firstScene = "Lobby";
    }
    void TearDown() override {
        sim.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    SimDriver& Sim() {
        if (!sim) sim = std::make_unique<SimDriver>(options);
        return *sim;
    }
    void Reboot() {
        sim.reset();
        Sim();
    }
    // The answer to one command line.
    nlohmann::json Ask(const std::string& line) {
        auto answer = Sim().Answer(line);
        if (!answer) {
            ADD_FAILURE() << "no answer to '" << line << "'";
            return nlohmann::json::object();
        }
        return ParseAnswer(*answer);
    }
    // Every answer the driver writes for this input, in order.
    std::vector<nlohmann::json> Run(const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out;
        Sim().Run(in, out);
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(ParseAnswer(line));
        return answers;
    }
    static std::string Error(const nlohmann::json& answer) {
        return answer.value("error", std::string("(no error in ") + answer.dump() + ")");
    }

    std::filesystem::path folder;
    SimOptions options;
    std::unique_ptr<SimDriver> sim;
};

}  // namespace brimlo::test
