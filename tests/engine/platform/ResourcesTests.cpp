// Resources by name from an assets folder made for the test.
#include "engine/platform/Resources.h"

#include "engine/platform/Paths.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Paths;
using engine::Resources;
using platform_tests::LogCapture;
using platform_tests::TempFolder;

// Checks how Resources turns a name without extension into a file, using a small assets tree built
// for each test. The lookups are static and read the folder set through Paths, which the whole
// process shares, so the constructor sets it and the destructor clears it.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // Lies beside the assets folder, so "../secret" names a file that exists. Without it the
        // escape test would pass simply because nothing was found.
        root.Write("secret.json", "outside");
        root.Write("assets/SequinApi_ALL_Sample.json", R"({"status":200})");
        root.Write("assets/Languages.txt", "en");
        root.Write("assets/Both.json", "json");
        root.Write("assets/Both.txt", "txt");
        root.Write("assets/UI/Coin.png", "png");
        root.Write("assets/Music/Theme.ogg", "ogg");
        root.Write("assets/Music/Alpha.wav", "wav");
        root.Write("assets/Music/Alpha.ogg", "ogg");
        root.Write("assets/Music/notes.md", "not a sound");
        root.Write("assets/Music/Nested/Deep.ogg", "ogg");
        Paths::SetAssetsDir(root / "assets");
    }
    // Runs before root is destroyed, so Paths never points at a deleted folder.
    ~ResourcesTest() override { Paths::SetAssetsDir({}); }

    TempFolder root;
};

TEST_F(ResourcesTest, LoadTextTriesJsonThenTxt) {
    EXPECT_EQ(Resources::LoadText("SequinApi_ALL_Sample"), R"({"status":200})");
    EXPECT_EQ(Resources::LoadText("Languages"), "en");
    EXPECT_EQ(Resources::LoadText("Both"), "json");
}

TEST_F(ResourcesTest, AMissingTextIsReportedAndEmpty) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Nowhere"), std::nullopt);
    EXPECT_TRUE(log.Warned("Nowhere"));
    EXPECT_EQ(Resources::LoadText("UI/Coin"), std::nullopt);  // a picture is no text
}

TEST_F(ResourcesTest, NamesCannotLeaveTheAssetsFolder) {
    // "UI/../../secret" goes down before it climbs out, and "UI//Coin" would reach a real picture
    // if doubled slashes were accepted.
    for (const char* name : {"../secret", "/secret", "UI/../../secret", "UI//Coin", "", "UI/"}) {
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Resources::Find(name, Resources::kPictureExtensions), std::nullopt) << name;
    }
    EXPECT_TRUE(Resources::List("..", Resources::kTextExtensions).empty());
}

TEST_F(ResourcesTest, FindGivesTheFileForAKind) {
    EXPECT_EQ(Resources::Find("UI/Coin", Resources::kPictureExtensions), root / "assets" / "UI" / "Coin.png");
    EXPECT_EQ(Resources::Find("UI/Coin", Resources::kSoundExtensions), std::nullopt);
    // The first extension of the list wins.
    EXPECT_EQ(Resources::Find("Music/Alpha", Resources::kSoundExtensions), root / "assets" / "Music" / "Alpha.ogg");
}

TEST_F(ResourcesTest, ListGivesSortedNamesOfOneKindOnce) {
    // Alpha exists as .wav and .ogg but is listed once. notes.md is no sound, and Deep.ogg is left
    // out because subfolders are not searched.
    EXPECT_EQ(Resources::List("Music", Resources::kSoundExtensions), (std::vector<std::string>{"Alpha", "Theme"}));
    // There is no Sfx folder: a missing folder gives an empty list, not an error.
    EXPECT_TRUE(Resources::List("Sfx", Resources::kSoundExtensions).empty());
    EXPECT_TRUE(Resources::List("Music", Resources::kPictureExtensions).empty());
}

}  // namespace
