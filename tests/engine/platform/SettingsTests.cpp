// Configuration layers: shipped defaults, the user's file, command-line overrides.
#include "engine/platform/Settings.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Settings;
using platform_tests::LogCapture;
using platform_tests::TempFolder;

// Checks how Settings builds one tree from a shipped file, a user file and "path=value" overrides,
// and how typed getters read it by dotted path. The fixture writes both files into a temporary
// folder, with values that overlap only in part, so each result shows which layer it came from.
// The override tests need no files and start from an empty Settings.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        shipped = folder.Write("sequins.json", R"({
          "app": {"storeSource": "googleplay", "isDebug": false, "volume": 0.5},
          "server": {"baseUrl": "http://shipped/", "timeout": 4, "retries": 2},
          "links": {"store": {"googleplay": "gp", "amazon": "az"}}
        })");
        user = folder.Write("user.json", R"({
          // a user's file may carry comments
          "server": {"baseUrl": "http://user/", "timeout": 8},
          "links": {"store": {"amazon": null}}
        })");
    }

    TempFolder folder;
    std::filesystem::path shipped;
    std::filesystem::path user;
};

TEST_F(SettingsTest, EachLayerOverridesTheOneBefore) {
    const Settings settings = Settings::Load(shipped, user, {"server.baseUrl=http://flag/"});
    EXPECT_EQ(settings.GetString("server.baseUrl"), "http://flag/");  // override
    EXPECT_EQ(settings.GetInt("server.timeout"), 8);                  // user file
    // Objects are merged key by key: the user's "server" has no retries, and replacing the whole
    // object would have lost this value.
    EXPECT_EQ(settings.GetInt("server.retries"), 2);                  // shipped, beside user values
    EXPECT_EQ(settings.GetString("links.store.googleplay"), "gp");
    EXPECT_FALSE(settings.Has("links.store.amazon"));                 // a null removes
}

TEST_F(SettingsTest, MissingKeysAndMissingUserFileGiveDefaults) {
    LogCapture log;
    const Settings settings = Settings::Load(shipped, folder / "absent.json", {});
    // Having no user file is normal and must stay silent.
    EXPECT_FALSE(log.AnyWarning());
    EXPECT_EQ(settings.GetString("server.baseUrl"), "http://shipped/");
    EXPECT_EQ(settings.GetInt("server.nothing", 42), 42);
    EXPECT_EQ(settings.GetString("nothing.at.all", "d"), "d");
    // The path runs on through a string, which has no children. It counts as missing and gives the
    // default.
    EXPECT_EQ(settings.GetBool("app.storeSource.deeper", true), true);
    EXPECT_FALSE(settings.GetJson("app.missing").has_value());
}

TEST_F(SettingsTest, AWrongTypeGivesTheDefaultWithAWarning) {
    const Settings settings = Settings::Load(shipped, {}, {});
    // Created after Load, so it holds only what the getters log.
    LogCapture log;
    EXPECT_EQ(settings.GetInt("app.storeSource", 7), 7);
    EXPECT_TRUE(log.Warned("app.storeSource"));
    EXPECT_EQ(settings.GetString("server.timeout", "d"), "d");
    EXPECT_EQ(settings.GetBool("server.timeout", true), true);
    // 0.5 is neither cut to 0 nor rounded: a fraction read as an integer gives the default.
    EXPECT_EQ(settings.GetInt("app.volume", 3), 3);  // not an integer
    EXPECT_FLOAT_EQ(settings.GetFloat("app.volume"), 0.5f);
    EXPECT_DOUBLE_EQ(settings.GetDouble("server.timeout"), 4.0);  // an integer is a number
}

TEST_F(SettingsTest, AFileThatDoesNotParseIsIgnored) {
    // The text ends where a value should follow, so the parser fails part-way through the object.
    const auto broken = folder.Write("broken.json", R"({"server": {"baseUrl": )");
    const auto array = folder.Write("array.json", "[1, 2]");
    LogCapture log;
    Settings settings = Settings::Load(shipped, broken, {});
    EXPECT_TRUE(log.Warned("broken.json"));
    EXPECT_EQ(settings.GetString("server.baseUrl"), "http://shipped/");
    // This is valid JSON, but a layer must be an object to be merged by key.
    EXPECT_FALSE(settings.MergeFile(array));
    // A direct merge reports an absent file as false, while Load carries on without one.
    EXPECT_FALSE(settings.MergeFile(folder / "absent.json"));
    // Still the shipped value: none of the refused files changed the tree.
    EXPECT_EQ(settings.GetInt("server.timeout"), 4);
}

TEST(SettingsOverrideTest, ValuesAreReadAsJsonWhenTheyParse) {
    Settings settings;
    ASSERT_TRUE(settings.Override("a.int=5"));
    ASSERT_TRUE(settings.Override("a.bool=true"));
    // A bare word is not valid JSON, so the text itself is kept as a string.
    ASSERT_TRUE(settings.Override("a.word=googleplay"));
    // The quotes make this the string "5", whereas a.int=5 above gives a number.
    ASSERT_TRUE(settings.Override("a.quoted=\"5\""));
    // Only the first equals sign separates path from value, so the one in the query stays in the
    // value.
    ASSERT_TRUE(settings.Override("a.url=http://x/?q=1"));
    ASSERT_TRUE(settings.Override(R"(a.object={"z": 1, "b": 2})"));
    ASSERT_TRUE(settings.Override("a.empty="));
    EXPECT_EQ(settings.GetInt("a.int"), 5);
    EXPECT_TRUE(settings.GetBool("a.bool"));
    EXPECT_EQ(settings.GetString("a.word"), "googleplay");
    EXPECT_EQ(settings.GetString("a.quoted"), "5");
    EXPECT_EQ(settings.GetString("a.url"), "http://x/?q=1");
    // An empty value is stored as an empty string, so the key exists and the default is not used.
    EXPECT_EQ(settings.GetString("a.empty", "d"), "");
    const auto object = settings.GetJson("a.object");
    ASSERT_TRUE(object.has_value());
    // z stays before b as written; a plain nlohmann::json object would sort its keys and put b
    // first.
    EXPECT_EQ(object->dump(), R"({"z":1,"b":2})");  // key order kept
}

TEST(SettingsOverrideTest, MalformedOverridesAreRefused) {
    Settings settings;
    ASSERT_TRUE(settings.Override("a.b=1"));
    LogCapture log;
    EXPECT_FALSE(settings.Override("no-equals-sign"));
    EXPECT_FALSE(settings.Override("=5"));
    EXPECT_FALSE(settings.Override("a.b.c=2"));  // a.b is a number, not an object
    EXPECT_TRUE(log.Warned("a.b.c"));
    // The refused path a.b.c did not replace the number at a.b with an object.
    EXPECT_EQ(settings.GetInt("a.b"), 1);
}

}  // namespace
