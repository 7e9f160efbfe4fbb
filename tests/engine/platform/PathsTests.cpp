// The data and assets directories and the check that keeps file names inside their folder.
#include "engine/platform/Paths.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::Paths;
using platform_tests::TempFolder;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer that getenv returned. A variable that was not set leaves old_ empty, and the
        // destructor then clears it again instead of setting it to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct JoinCase {
    std::string name;
    bool accepted;
};

class PathsJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PathsJoinTest, AcceptsOnlyPlainNames) {
    const auto joined = Paths::Join("/data", GetParam().name);
    // Stops the test on a mismatch, so the value below is read just when there is one.
    ASSERT_EQ(joined.has_value(), GetParam().accepted);
    if (joined) {
        EXPECT_EQ(*joined, std::filesystem::path("/data") / GetParam().name);
    }
}

// Leading dots are fine in "..hidden", but "." and ".." name folders. Backslashes are refused as
// well as slashes. The last case passes its length of 4 explicitly, because a plain literal would
// be cut at the zero byte and become the acceptable name "a".
INSTANTIATE_TEST_SUITE_P(Names, PathsJoinTest,
                         ::testing::Values(JoinCase{"Prev_1.jpg", true}, JoinCase{"prefs.sqlite", true},
                                           JoinCase{"..hidden", true}, JoinCase{"a b", true},
                                           JoinCase{"", false}, JoinCase{".", false}, JoinCase{"..", false},
                                           JoinCase{"../Prev_1.jpg", false}, JoinCase{"/etc/passwd", false},
                                           JoinCase{"/Prev_1.jpg", false}, JoinCase{"sub/Prev_1.jpg", false},
                                           JoinCase{"sub\\..\\x", false}, JoinCase{"Prev_1.jpg/", false},
                                           JoinCase{std::string("a\0/b", 4), false}));

TEST(PathsTest, DataDirFollowsXdgThenHomeAndIsCreated) {
    TempFolder folder;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
        EXPECT_EQ(Paths().DataDir(), folder / "xdg" / "sequins");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "sequins"));
    }
    // HOME stays set for both remaining checks, which differ in whether XDG_DATA_HOME is missing
    // or unusable; both must fall back to the same folder.
    ScopedEnv home("HOME", folder.path().c_str());
    const auto expected = folder / ".local" / "share" / "sequins";
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Paths().DataDir(), expected);
    }
    ScopedEnv relative("XDG_DATA_HOME", "relative/dir");  // not absolute, so ignored
    EXPECT_EQ(Paths().DataDir(), expected);
}

TEST(PathsTest, AChosenDataDirWinsOverTheEnvironment) {
    TempFolder folder;
    ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
    Paths paths(folder / "chosen");
    EXPECT_EQ(paths.DataDir(), folder / "chosen");
    EXPECT_EQ(paths.DataFile("Prev_2.jpg"), folder / "chosen" / "Prev_2.jpg");
    // A refused name gives no path at all, not one cut down to something acceptable.
    EXPECT_EQ(paths.DataFile("../Prev_2.jpg"), std::nullopt);
    paths.SetDataDir({});
    EXPECT_EQ(paths.DataDir(), folder / "xdg" / "sequins");  // empty: the default again
}

TEST(PathsTest, AssetsDirFollowsOverrideThenEnvironmentThenBuild) {
    {
        ScopedEnv env("SEQUINS_ASSETS_DIR", nullptr);
        EXPECT_EQ(Paths::AssetsDir(), std::filesystem::path(SEQUINS_DEFAULT_ASSETS_DIR));
    }
    ScopedEnv env("SEQUINS_ASSETS_DIR", "/from/env");
    EXPECT_EQ(Paths::AssetsDir(), "/from/env");
    // The environment variable is still set here, so this shows that the override is preferred to
    // it.
    Paths::SetAssetsDir("/from/flag");
    EXPECT_EQ(Paths::AssetsDir(), "/from/flag");
    // The override is static and would carry over into later tests in the same process, so it is
    // cleared.
    Paths::SetAssetsDir({});
}

}  // namespace
