#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using brimlo::test::EngineFixture;
using engine::PreferenceStore;

class Prefs : public EngineFixture {};

TEST_F(Prefs, TypedValuesDefaultsAndDelete) {
    PreferenceStore store(prefsPath);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    store.SetInt("a", -3);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "héllo");
    store.SetString("empty", "");
    EXPECT_EQ(store.GetInt("a"), -3);
    EXPECT_FLOAT_EQ(store.GetFloat("f"), 0.5f);
    EXPECT_EQ(store.GetString("s"), "héllo");
    EXPECT_TRUE(store.HasKey("empty"));
    // A value of another type reads as the default.
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    store.SetFloat("a", 2.0f);  // a key changes type when written with another
    EXPECT_FLOAT_EQ(store.GetFloat("a"), 2.0f);
    store.DeleteKey("a");
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(Prefs, ValuesSurviveReopening) {
    {
        PreferenceStore store(prefsPath);
        store.SetInt("Activated-1320080184", 1);
        store.SetFloat("-1165577860", 3.25f);
        store.SetString("UsingSkinName", "Skin3");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    PreferenceStore again(prefsPath);
    EXPECT_EQ(again.GetInt("Activated-1320080184"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("-1165577860"), 3.25f);
    EXPECT_EQ(again.GetString("UsingSkinName"), "Skin3");
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_F(Prefs, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(prefsPath);
        store.SetInt("LastWonMapId", 42);
        store.SetString("showGDPR", "1");
        ::kill(::getpid(), SIGKILL);  // no destructors, no close
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    PreferenceStore store(prefsPath);
    EXPECT_EQ(store.GetInt("LastWonMapId"), 42);
    EXPECT_EQ(store.GetString("showGDPR"), "1");
}

TEST_F(Prefs, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream out(prefsPath, std::ios::binary);
        out << "this is not a database, but it is somebody's data";
    }
    PreferenceStore store(prefsPath);
    ASSERT_TRUE(store.movedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*store.movedAside()));
    std::ifstream kept(*store.movedAside());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "this is not a database, but it is somebody's data");
    EXPECT_TRUE(log.Contains(store.movedAside()->string(), engine::LogLevel::Info));
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
    std::filesystem::remove(*store.movedAside());
}

}  // namespace
