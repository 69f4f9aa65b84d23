// The one resource cache: every asset type under one content root, loaders registered by the
// modules that own the types, assets added in code, and text assets.
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "engine/setup/EngineComponents.h"
#include "engine/render/Texture.h"
#include "engine/render/TileBase.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;
using ::testing::HasSubstr;

// Creates missing parent folders, and writes in binary mode so that line ends and deliberately
// malformed bytes reach the disk unchanged.
void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A mono 16-bit PCM WAV of `frames` silent frames at 8000 Hz.
std::string Wav(int frames) {
    std::string b;
    auto put = [&](std::uint32_t v, int bytes) {
        // Lowest byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus 2 bytes for
    // each frame.
    put(36 + 2 * frames, 4);
    b += "WAVEfmt ";
    // A 16-byte format block: PCM, one channel, 8000 frames a second, 16000 bytes a second, 2
    // bytes a frame, 16 bits a sample. The byte rate and frame size follow from the others and
    // must change with them.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    b += "data";
    put(2 * frames, 4);
    b.append(static_cast<std::size_t>(2 * frames), '\0');
    return b;
}

// A content folder of its own for each test; the usual one is back afterwards.
class ResourcesTest : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEngineComponents();
        // The usual root is remembered here, but the new folder is not made the root yet. A test
        // first writes its files and then calls SetRoot itself.
        original = Resources::Root();
        root = brimlo::test::TempPath("content");
        // Files left by a run that was cut short would otherwise be found by this one.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        // The root goes back first, so the engine is not left pointing at a folder that no longer
        // exists.
        Resources::SetRoot(original);
        std::filesystem::remove_all(root);
        EngineFixture::TearDown();
    }
    std::filesystem::path original, root;
};

TEST_F(ResourcesTest, EveryAssetTypeComesFromTheOneContentRootIntoTheOneCache) {
    std::filesystem::create_directories(root / "sprites");
    // The image is borrowed from the usual content, so the fixture needs no encoder for PNG files.
    std::filesystem::copy_file(original / "test/render/sprites/red_blue.png", root / "sprites/dot.png");
    Write(root / "audio/beep.wav", Wav(4000));
    Write(root / "notes/readme.txt", "hello");
    Write(root / "tiles/Wall.json", R"({ "sprite": "dot" })");
    Write(root / "skeletons/Stick.json", R"({ "bones": [ { "name": "root" } ] })");
    Write(root / "Levels/One.json", R"({ "name": "One" })");
    Resources::SetRoot(root);

    // Textures and clips are found under the same root as every other asset.
    const auto texture = Textures::Get("dot");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->name(), "dot");
    const auto clip = AudioClips::Get("beep");
    // 4000 frames at 8000 Hz last half a second.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(Resources::Require<TextAsset>("notes/readme")->text(), "hello");
    // The tile names its sprite only as "dot". Getting the very same texture object back shows
    // that the tile's loader goes through the shared cache instead of reading the image a second
    // time.
    EXPECT_EQ(Resources::Require<Tile>("tiles/Wall")->sprite()->texture, texture);
    EXPECT_EQ(Resources::Require<SkeletonData>("skeletons/Stick")->bones().size(), 1u);
    EXPECT_EQ(Resources::Require<ObjectTemplate>("Levels/One")->root().name, "One");

    // One cache keyed by type and path: each is cached once under its path.
    EXPECT_EQ(Resources::PathOf(texture.get()), "sprites/dot");
    EXPECT_EQ(Resources::PathOf(clip.get()), "audio/beep");
    EXPECT_EQ(AudioClips::Get("beep"), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("audio/beep"), clip);
    EXPECT_EQ(Resources::Load<Texture>("audio/beep"), nullptr);  // same path, another type

    // Moving the root forgets what was read from the old one.
    Resources::SetRoot(original);
    // The clip was cached a moment ago, so this fails if a root change leaves loaded assets
    // behind. The usual content has no such clip to find in its place.
    EXPECT_FALSE(AudioClips::Has("beep"));
    EXPECT_THROW(AudioClips::Get("beep"), ContentError);
}

TEST_F(ResourcesTest, AssetsMadeInCodeAreFoundLikeLoadedOnesAndOutliveARootChange) {
    auto tone = AudioClip::Tone("Tap", 660.0f, 0.1f);
    // Registers the clip under its own name, which the audio helper maps to "audio/Tap". This
    // happens before the root changes, since surviving that change is what sets added assets apart
    // from loaded ones.
    AudioClips::Register(tone);
    Resources::Add<TextAsset>("notes/made", std::make_shared<const TextAsset>("in code"));
    Resources::SetRoot(root);
    EXPECT_EQ(AudioClips::Get("Tap"), tone);
    EXPECT_EQ(Resources::Require<TextAsset>("notes/made")->text(), "in code");
    EXPECT_EQ(Resources::PathOf(tone.get()), "audio/Tap");
    // Adding again replaces; adding null removes.
    Resources::Add<TextAsset>("notes/made", std::make_shared<const TextAsset>("again"));
    EXPECT_EQ(Resources::Find<TextAsset>("notes/made")->text(), "again");
    Resources::Add<TextAsset>("notes/made", nullptr);
    EXPECT_EQ(Resources::Find<TextAsset>("notes/made"), nullptr);
}

TEST_F(ResourcesTest, ATypeNobodyRegisteredALoaderForIsAContentErrorNamingIt) {
    struct Unloadable {};
    // The file does exist, so the error can only come from the missing loader and not from a
    // missing file.
    Write(root / "thing.json", "{}");
    Resources::SetRoot(root);
    try {
        (void)Resources::Load<Unloadable>("thing");
        FAIL() << "loaded without a loader";
    } catch (const ContentError& e) {
        // The message has to give the path, the reason and the type, because the same path may be
        // asked for as several types.
        EXPECT_THAT(e.what(), HasSubstr("'thing'"));
        EXPECT_THAT(e.what(), HasSubstr("no loader is registered"));
        EXPECT_THAT(e.what(), HasSubstr("Unloadable"));
    }
    EXPECT_FALSE(Resources::HasLoader<Unloadable>());
    EXPECT_TRUE(Resources::HasLoader<TextAsset>());  // the core's own type needs no registration
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
    // Besides the empty path, absolute paths and those that climb out, a "." segment is refused
    // even where it stays inside the folder.
    for (const char* path : {"", "/etc/passwd", "../outside", "a/../../b", "./a", "a/./b"}) {
        EXPECT_FALSE(Resources::IsPlainPath(path)) << path;
        EXPECT_THROW((void)Resources::Load<TextAsset>(path), ContentError) << path;
    }
    // Dots are judged by whole segments, so "a..b" is an ordinary name.
    for (const char* path : {"a", "a/b", "Levels/LevelController1", "a..b/c"})
        EXPECT_TRUE(Resources::IsPlainPath(path)) << path;
}

// A symbolic link is followed only while it stays inside the content folder: a file or a folder
// linked from outside is refused as "../" is, naming the file.
TEST_F(ResourcesTest, SymbolicLinksThatLeadOutsideTheContentFolderAreRefused) {
    // Lies beside the content folder and not in it, so the fixture's teardown does not remove it;
    // the test does so itself at the end.
    const auto outside = brimlo::test::TempPath("outside");
    std::filesystem::remove_all(outside);
    Write(outside / "secret.txt", "not content");
    Write(outside / "dir" / "deep.txt", "not content either");
    Write(root / "Levels" / "real.txt", "inside");
    std::filesystem::create_symlink(outside / "secret.txt", root / "file-out.txt");
    // Here the link is a folder in the middle of the path, and the file behind it is a regular
    // one. Looking only at the last segment would miss it.
    std::filesystem::create_symlink(outside / "dir", root / "folder-out");
    std::filesystem::create_symlink(root / "Levels" / "real.txt", root / "file-in.txt");
    // A relative target is resolved from the folder that holds the link, so this leads to the
    // Levels folder under the root.
    std::filesystem::create_symlink("Levels", root / "folder-in");
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::Require<TextAsset>("file-in")->text(), "inside");
    EXPECT_EQ(Resources::Require<TextAsset>("folder-in/real")->text(), "inside");
    for (const char* path : {"file-out", "folder-out/deep"}) {
        // Names the path in any failure below, as both go through the same checks.
        SCOPED_TRACE(path);
        try {
            (void)Resources::Load<TextAsset>(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr("leads outside the content folder"));
        }
    }
    std::filesystem::remove_all(outside);
}

TEST_F(ResourcesTest, TextAssetsAreUtf8FilesOfTheirOwnExtensions) {
    Write(root / "both.txt", "from txt");
    Write(root / "both.csv", "from csv");
    Write(root / "table.csv", "a,b\nc,d");
    // Starts with a UTF-8 byte order mark, which must not show up in the text.
    Write(root / "marked.txt", "\xEF\xBB\xBFmarked");
    Write(root / "accented.txt", "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // In Latin-1 a lone E9 is an accented e, but in UTF-8 it opens a three-byte sequence that
    // never follows.
    Write(root / "latin1.txt", "caf\xE9");
    // Three bytes of the right shape that encode the surrogate U+D800, which UTF-8 does not allow.
    // A check of lead and continuation bytes alone would accept them.
    Write(root / "surrogate.txt", "x\xED\xA0\x80");
    // The first two bytes of a three-byte character, cut off by the end of the file.
    Write(root / "cut.txt", "ab\xE2\x82");
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::Require<TextAsset>("both")->text(), "from txt");  // .txt before .csv
    EXPECT_EQ(Resources::Require<TextAsset>("table")->text(), "a,b\nc,d");
    EXPECT_EQ(Resources::Require<TextAsset>("marked")->text(), "marked");
    EXPECT_EQ(Resources::Require<TextAsset>("accented")->text(), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_THAT(Resources::Require<TextAsset>("table")->name(), HasSubstr("table.csv"));
    // A missing file is a null result from Load, whereas a file that is there but malformed raises
    // an error.
    EXPECT_EQ(Resources::Load<TextAsset>("absent"), nullptr);

    // The byte number counts from 0 and gives the start of the bad sequence, not the place where
    // it breaks off: "ab" fills bytes 0 and 1, so the cut character is reported at 2.
    const struct {
        const char* path;
        const char* fragment;
    } bad[] = {{"latin1", "latin1.txt: not UTF-8 text (byte 3"},
               {"surrogate", "surrogate.txt: not UTF-8 text (byte 1"},
               {"cut", "cut.txt: not UTF-8 text (byte 2"}};
    for (const auto& b : bad) {
        try {
            (void)Resources::Require<TextAsset>(b.path);
            ADD_FAILURE() << b.path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(b.fragment));
        }
    }
}

TEST_F(ResourcesTest, ATextFileTooLargeToHoldIsRefusedNamingTheFile) {
    {
        // The inner block closes the stream, so the whole file is on disk before it is read.
        std::ofstream out(root / "huge.txt", std::ios::binary);
        const std::string block(1 << 20, 'x');
        // Written in blocks of 1 MiB to keep memory use small. The division drops any remainder,
        // so the single byte after the loop passes the limit only while kMaxBytes is a whole
        // number of blocks.
        for (std::uintmax_t i = 0; i < TextAsset::kMaxBytes / block.size(); ++i) out << block;
        out << 'x';
    }
    Resources::SetRoot(root);
    try {
        (void)Resources::Require<TextAsset>("huge");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("huge.txt"));
        EXPECT_THAT(e.what(), HasSubstr("more than a text asset may hold"));
    }
}

}  // namespace
