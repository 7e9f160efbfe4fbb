// The sequins program's command line, run as a user runs it: usage errors and their exit status,
// the design listing, a run without a display, and a headless run that nothing ends by itself.
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HelpText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

// Starts the built program as a child process and judges it by its exit status, its two output
// streams and the files it leaves. Sequins() adds the data folder and environment that the runs
// share, and each test supplies the remaining arguments. The data folder is only named, never
// created by the fixture, so finding it after a run means the program made it. GoogleTest builds a
// new fixture for each test, so folders are not shared between tests, though runs within one test
// do share them.
class SequinsCommandLine : public ::testing::Test {
protected:
    // The data folder argument goes in front, which keeps the run away from the user's own data.
    // The options are copied and the sanitizer entry is added last, after whatever the caller set.
    ChildProcess::Result Sequins(std::vector<std::string> args, const ChildProcess::Options& options = {}) {
        args.insert(args.begin(), {"--data-dir", dataDir().string()});
        ChildProcess::Options withoutLeakCheck = options;
        // The GL driver is unloaded before exit, so the leak checker cannot tell its memory from ours.
        withoutLeakCheck.set.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
        return ChildProcess::Run(SEQUINS_PROGRAM, args, scratch.path(), withoutLeakCheck);
    }
    fs::path dataDir() const { return work / "data"; }

    platform_tests::TempFolder work;
    platform_tests::TempFolder scratch;
};

TEST_F(SequinsCommandLine, UsageErrorsExitTwoSayWhatIsWrongAndLeaveNoDataFolder) {
    // The arguments are appended to a valid headless command line; the text is a part of what the
    // error output must contain.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames: wants a whole number of frames, 0 or more (got \"abc\")"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--dpi", "5"}, "--dpi: wants a number from 30 to 1000"},
        {{"--screen", "wide"}, "--screen wants WxH"},
        {{"--design", "nosuch_design"}, "`sequins --list-designs`"},
        {{"--set", "nosuch.key=3"}, "unknown setting \"nosuch.key\""},
        {{"--set", "foo"}, "\"foo\" is not of the form key=value"},
        {{"--set", "app.isDebug=maybe"}, "\"app.isDebug\" wants true or false"},
        {{"--set", "economy.bonusCoins=lots"}, "\"economy.bonusCoins\" wants a whole number"},
        {{"--set", "economy.startingProfile=3"}, "wants a JSON object"},
        {{"--config", "/nonexistent/sequins.json"}, "--config: no file /nonexistent/sequins.json"},
    };
    for (const auto& c : cases) {
        // One frame bounds the run: if a bad argument were accepted, the program would still end,
        // and the case would fail on its status. The frames cases therefore carry the option
        // twice, as in "--frames 1 --frames abc", and the good first value must not hide the bad
        // second one.
        std::vector<std::string> args{"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildProcess::Result r = Sequins(args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n" << r.err;
        // The cases share one data folder, so a folder left by one case also fails those after it.
        EXPECT_FALSE(fs::exists(dataDir())) << testing::PrintToString(c.args);
    }
}

TEST_F(SequinsCommandLine, UnknownSettingListsTheKnownOnes) {
    // The key differs from server.baseUrl only in the case of two letters, so names must match
    // exactly.
    const ChildProcess::Result r = Sequins({"--headless", "--set", "server.baseURL=http://x/"});
    EXPECT_EQ(r.code, 2);
    // The line breaks and the two-space indent around the key demand a line of its own; a longer
    // key that merely contains this one does not count.
    for (const char* key : {"server.baseUrl", "app.isDebug", "economy.bonusCoins", "keys.header"})
        EXPECT_NE(r.err.find(std::string("\n  ") + key + "\n"), std::string::npos) << key << "\n" << r.err;
}

TEST_F(SequinsCommandLine, GoodSettingsAreAcceptedWhateverTheirKind) {
    // A text that reads as a number stays a text; a key with a built-in default takes a text.
    const ChildProcess::Result r =
        Sequins({"--headless", "--screen", "270x480", "--frames", "2", "--set", "app.storeSource=8080", "--set",
                 "app.isDebug=true", "--set", "economy.bonusCoins=20", "--set", "server.probeUrl=http://127.0.0.1:9/",
                 "--server", "http://127.0.0.1:9/"});
    EXPECT_EQ(r.code, 0) << r.err;
    // A complaint about a setting that did not change the exit status would show up here.
    EXPECT_EQ(r.err.find("Settings:"), std::string::npos) << r.err;
}

TEST_F(SequinsCommandLine, ListDesignsPrintsEveryCatalogueDesignOnceAndQuits) {
    const ChildProcess::Result r = Sequins({"--list-designs"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto catalogue = JsonForm::Read<CategoryHolder>(
        platform_tests::TempFolder::Read(fs::path(SEQUINS_TEST_ASSETS_DIR) / "SequinApi_ALL_Sample.json"));
    ASSERT_TRUE(catalogue);
    // Built in catalogue order and compared whole, so a changed order, a repeated design or any
    // stray line on standard output fails the test.
    std::string expected;
    for (const SequinCategories& category : catalogue->data)
        for (const SequinInfo& design : category.slimes)
            expected += design.identifier + "\t" + category.name + "\t" + design.name + "\n";
    EXPECT_EQ(r.out, expected);
    // One fixed design guards against an empty catalogue, for which an empty listing would match
    // as well.
    EXPECT_NE(r.out.find("colors_blue_red\tColors\t"), std::string::npos);
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(SequinsCommandLine, WithoutADisplaySaysSoOnceAndLeavesNoDataFolder) {
    ChildProcess::Options noDisplay;
    // SDL chooses its video driver from such variables, so one inherited from the test's
    // surroundings could give the program a display after all.
    noDisplay.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
    const ChildProcess::Result r = Sequins({}, noDisplay);
    EXPECT_EQ(r.code, 1);
    const auto first = r.err.find("no display");
    // This has to stop the test: npos + 1 wraps to 0, and the next search would start again from
    // the beginning.
    ASSERT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no display", first + 1), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sequins --headless"), std::string::npos) << r.err;
    // The variable's name would mean that a complaint from a lower layer was printed beside the
    // program's own message.
    EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(SequinsCommandLine, EndlessHeadlessRunSaysHowItEndsAndStopsCleanlyOnTerm) {
    const fs::path shot = work / "last.png";
    ChildProcess::Options stop;
    // No frame count is given, so the run has no end of its own. The child is stopped once this
    // phrase appears in its error output, so the phrase and the program's message must change
    // together.
    stop.stopWhenErrorSays = "until interrupted";
    const ChildProcess::Result r = Sequins({"--headless", "--screen", "270x480", "--screenshot", shot.string()}, stop);
    // A process killed by an unhandled signal has no normal exit status, so 0 shows that the
    // program caught it and left by itself.
    EXPECT_EQ(r.code, 0) << r.err;
    // The quit path ran: the last frame was written.
    const auto png = engine::PngCodec::Load(shot.string());
    ASSERT_TRUE(png) << r.err;
    EXPECT_EQ(png->width(), 270);
}

TEST_F(SequinsCommandLine, HelpDocumentsEveryOption) {
    const ChildProcess::Result r = Sequins({"--help"});
    EXPECT_EQ(r.code, 0);
    // Comparing with an empty list, instead of testing for emptiness, prints the undocumented
    // options on failure.
    EXPECT_EQ(testing_support::HelpText::Undocumented(r.out), std::vector<std::string>{}) << r.out;
    for (const char* option : {"--list-designs", "--design ID", "--set KEY=VALUE", "--frames N", "Exit status"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
