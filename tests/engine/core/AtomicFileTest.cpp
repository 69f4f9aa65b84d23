// Files written whole or not at all: what a failed write leaves behind, and what it refuses.
#include "engine/core/AtomicFile.h"
#include "support/EngineFixture.h"
#include "support/StoreFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using brimlo::test::store::DirectoryListing;
using brimlo::test::store::ReadFile;
using brimlo::test::store::WriteFile;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = brimlo::test::TempPath("atomic");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AtomicFile, ReplacesTheTargetWholeAndMakesItsFolder) {
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "a" / "b" / "out.txt", std::string_view("first"), error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "a" / "b" / "out.txt", std::string_view("second, longer"), error)) << error;
    EXPECT_EQ(ReadFile(dir / "a" / "b" / "out.txt"), "second, longer");
    EXPECT_EQ(DirectoryListing(dir / "a" / "b"), std::vector<std::string>{"out.txt"});
}

// A write the disk refuses part way (here: a file size limit, as a full disk refuses it) fails,
// names the file and leaves the old one as it was, with no temporary file beside it.
TEST_F(AtomicFile, AWriteRefusedPartWayLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path target = dir / "picture.png";
    WriteFile(target, "the old picture");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = engine::WriteFileAtomically(target, std::string(100000, 'x'), error);
        const bool named = error.find(target.string()) != std::string::npos;
        _exit(!ok && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write passed or did not name the file";
    EXPECT_EQ(ReadFile(target), "the old picture");
    EXPECT_EQ(DirectoryListing(dir), std::vector<std::string>{"picture.png"});
}

// Renaming over a folder, a device or a FIFO would replace it (or, for a FIFO, wait for a reader).
TEST_F(AtomicFile, ATargetThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    fs::create_directories(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0644), 0);
    fs::create_symlink("/dev/full", dir / "device.png");
    const auto before = DirectoryListing(dir);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"folder.png", "a folder"}, {"fifo.png", "a FIFO"}, {"device.png", "a character device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(dir / c.name, std::string_view("bytes"), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << error;
    }
    EXPECT_EQ(DirectoryListing(dir), before);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(fs::is_symlink(dir / "device.png"));
}

}  // namespace
