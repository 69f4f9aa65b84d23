/*
 * Gives each test its own engine state and its own files. The engine is reset on both sides of a
 * test, and the default preference store is pointed at a path built from the test's name and
 * process, then released before the files are deleted.
 */
#pragma once
// A fresh engine per test: no objects, no scenes, time at zero, a headless driver at 60 fps,
// console lines captured, and a preference store in a temporary file.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace brimlo::test {

// The suite, test name and process id keep parallel runs apart, as in "CsvWrite.X-123-grid.csv".
// Outside a running test the name part is "none".
inline std::filesystem::path TempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "brimlo-tests";
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    // Parameterized tests have slashes in their names, which would otherwise be read as folders.
    for (char& c : unique)
        if (c == '/') c = '_';
    return dir / (unique + "-" + std::to_string(::getpid()) + "-" + name);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        prefsPath = TempPath("prefs.db");
        RemoveStore(prefsPath);
        engine::PreferenceStore::UseDefaultPath(prefsPath);
    }
    void TearDown() override {
        engine::ResetEngine();
        // Comes before the removal so that the default no longer names the files being deleted.
        engine::PreferenceStore::UseDefaultPath({});
        RemoveStore(prefsPath);
    }
    static void RemoveStore(const std::filesystem::path& p) {
        std::error_code ec;
        // SQLite can keep -wal and -shm files beside the database; a leftover one must not meet a
        // new store. The error code keeps a failed removal from throwing.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + suffix, ec);
    }
    engine::PreferenceStore& prefs() { return engine::PreferenceStore::Default(); }

    engine::HeadlessDriver driver;
    engine::LogCapture log;
    std::filesystem::path prefsPath;
};

}  // namespace brimlo::test
