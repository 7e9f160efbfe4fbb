// The sequins program end to end: headless, driven through its script protocol, looked at
// through its own screenshots.
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/platform/TempFolder.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// No dialogs of the day over the screens a test looks at.
const std::string kNoDailyDialogs = "--set economy.hasBonusCoins=false --set economy.hasSequinOfTheDay=false";

struct ProgramRun {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;
};

class SequinsProgram : public ::testing::Test {
protected:
    // A folder of this run's own: several work trees may run these tests at the same time.
    platform_tests::TempFolder folder;
    const fs::path& dir = folder.path();

    // Runs the program with the script on its standard input, past the consent scene of a fresh
    // data folder (whose answer is checked and left out of the run's answers).
    ProgramRun Drive(const std::vector<std::string>& lines, const std::string& extraArgs = "") {
        const fs::path script = dir / "script.jsonl";
        std::ofstream(script) << [&] {
            std::string s = R"({"cmd":"click","name":"AcceptButton"})" "\n";
            for (const auto& l : lines) s += l + "\n";
            return s;
        }();
        // The GL driver is unloaded before exit, so the leak checker cannot tell its memory from
        // ours; leaks of our own code are checked by the logic tests.
        const std::string cmd = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " + std::string(SEQUINS_PROGRAM) +
                                " --headless --screen 270x480 --data-dir " + (dir / "data").string() + " " + extraArgs +
                                " --script - < " + script.string() + " 2>" + (dir / "stderr.txt").string();
        ProgramRun run;
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return run;
        std::string text;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
        run.exitCode = WEXITSTATUS(pclose(out));
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
        if (run.answers.empty() || run.answers.front()["ok"] != true) {
            ADD_FAILURE() << "the consent scene was not accepted";
            return run;
        }
        run.answers.erase(run.answers.begin());
        return run;
    }

    // Mean colour (red, green, blue in x, y, z) of a band of rows, left to right across the middle of the screen.
    static glm::vec3 BandColour(const engine::Texture& shot, int y0, int y1) {
        glm::vec3 sum(0);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 40; x < shot.width() - 40; ++x) {
                const engine::Color32 p = shot.GetPixel(x, y);
                sum += glm::vec3(p.r, p.g, p.b);
                ++n;
            }
        return sum / static_cast<float>(n);
    }
};

}  // namespace

TEST_F(SequinsProgram, FlatSurfaceShowsTheFrontAndAStrokeTurnsItsRowToTheBack) {
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // The design opens as a tap would, once home is up: the fade to the play screen and back.
    ProgramRun run = Drive({R"({"cmd":"wait","name":"LoadingPanel","active":false,"timeout":5})",
                            R"({"cmd":"frames","n":40})", R"({"cmd":"screenshot","file":")" + before + R"("})",
                     R"({"cmd":"stroke","finger":0,"from":[10,240],"to":[260,240],"frames":30})",
                     R"({"cmd":"surface"})", R"({"cmd":"screenshot","file":")" + after + R"("})", R"({"cmd":"quit"})"},
                    "--design colors_blue_red " + kNoDailyDialogs);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 7u);
    for (const auto& a : run.answers) EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_GT(run.answers[4]["turned"].get<int>(), 20);

    auto flat = engine::PngCodec::Load(before);
    auto turned = engine::PngCodec::Load(after);
    ASSERT_TRUE(flat && turned);
    EXPECT_EQ(flat->width(), 270);
    EXPECT_EQ(flat->height(), 480);
    // The design is blue in front and red behind.
    const glm::vec3 flatMiddle = BandColour(*flat, 230, 250);
    EXPECT_GT(flatMiddle.z, flatMiddle.x + 40) << flatMiddle.x << "," << flatMiddle.y << "," << flatMiddle.z;
    const glm::vec3 strokeRow = BandColour(*turned, 232, 248);
    EXPECT_GT(strokeRow.x, strokeRow.z + 40) << strokeRow.x << "," << strokeRow.y << "," << strokeRow.z;
    const glm::vec3 farRow = BandColour(*turned, 400, 420);
    EXPECT_GT(farRow.z, farRow.x + 40) << farRow.x << "," << farRow.y << "," << farRow.z;
}

TEST_F(SequinsProgram, BadCommandsAnswerWithAReasonAndTheRunGoesOn) {
    ProgramRun run = Drive({"this is not json", R"({"cmd":"warp"})", R"({"cmd":"surface"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_EQ(run.answers[0]["ok"], false);
    EXPECT_EQ(run.answers[1]["ok"], false);
    EXPECT_EQ(run.answers[2]["ok"], true);
    EXPECT_EQ(run.answers[2]["exists"], false);  // nothing is played while the interface starts
}

// Loading, then home, then the shipped landing design playing, with the header's round back
// button over it; backing out of it lands on home with the bottom bar.
TEST_F(SequinsProgram, StartsOnTheLoadingScreenThenHomeThenPlaysTheLandingDesign) {
    const std::string loading = (dir / "loading.png").string(), landing = (dir / "landing.png").string();
    ProgramRun run = Drive({R"({"cmd":"frames","n":1})", R"({"cmd":"query","name":"LoadingPanel"})",
                            R"({"cmd":"screenshot","file":")" + loading + R"("})",
                            R"({"cmd":"wait","name":"LoadingPanel","active":false,"timeout":5})",
                            R"({"cmd":"frames","n":20})", R"({"cmd":"query","name":"InGamePanel"})",
                            R"({"cmd":"surface"})", R"({"cmd":"screenshot","file":")" + landing + R"("})",
                            R"({"cmd":"click","name":"BackButton 2"})", R"({"cmd":"frames","n":30})",
                            R"({"cmd":"query","name":"HomePanel"})", R"({"cmd":"query","name":"Lower Panel"})",
                            R"({"cmd":"quit"})"},
                           kNoDailyDialogs);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 13u);
    for (const auto& a : run.answers) EXPECT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(run.answers[1]["active"], true);
    EXPECT_EQ(run.answers[5]["active"], true);
    EXPECT_EQ(run.answers[6]["exists"], true);
    EXPECT_EQ(run.answers[10]["active"], true);
    EXPECT_EQ(run.answers[11]["active"], true);
    // The loading screen is the page colour; the landing design covers the middle of the screen.
    auto first = engine::PngCodec::Load(loading);
    auto second = engine::PngCodec::Load(landing);
    ASSERT_TRUE(first && second);
    const glm::vec3 page = BandColour(*first, 20, 40);
    EXPECT_NEAR(page.x, 245, 3);
    EXPECT_NEAR(page.z, 250, 3);
    EXPECT_GT(glm::length(BandColour(*second, 200, 280) - page), 40);
}

TEST_F(SequinsProgram, QuitPathStoresThePreferences) {
    ProgramRun run = Drive({R"({"cmd":"frames","n":2})", R"({"cmd":"notify","name":"Front.Color","data":["{\"r\":1,\"g\":0,\"b\":0,\"a\":1}"]})",
                     R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    // A second run sees what the first stored on its quit path.
    ProgramRun again = Drive({R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(again.answers.size(), 2u);
    EXPECT_TRUE(again.answers[0]["prefs"].is_object());
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(SequinsProgram, FirstStartStoresTheSoundVolumes) {
    ProgramRun first = Drive({R"({"cmd":"frames","n":2})", R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.answers.size(), 3u);
    const nlohmann::json& stored = first.answers[1]["prefs"];
    EXPECT_FLOAT_EQ(stored.value("Music Volume", -1.0f), 0.5f) << stored.dump();
    EXPECT_FLOAT_EQ(stored.value("SFX Volume", -1.0f), 0.4f) << stored.dump();
    EXPECT_FALSE(stored.contains("Mute")) << "the music switch is stored only when it is pressed";
}

TEST_F(SequinsProgram, SoundReportsTheStartTrackFadedInOrNoMusic) {
    struct Case {
        const char* args;
        bool playing;
    } cases[] = {{"", true}, {"--set audio.startTrack=", false}};
    for (const Case& c : cases) {
        ProgramRun run = Drive({R"({"cmd":"seconds","s":1})", R"({"cmd":"sound"})", R"({"cmd":"quit"})"}, c.args);
        ASSERT_EQ(run.exitCode, 0) << c.args;
        ASSERT_EQ(run.answers.size(), 3u) << c.args;
        const nlohmann::json& sound = run.answers[1];
        ASSERT_EQ(sound["ok"], true) << sound.dump();
        EXPECT_EQ(sound["music"]["playing"], c.playing) << c.args << " " << sound.dump();
        EXPECT_EQ(sound["music"]["muted"], false) << c.args;
        EXPECT_EQ(sound["loop"]["playing"], false) << "nothing rustles before a finger moves";
        EXPECT_FLOAT_EQ(sound["effects"]["volume"].get<float>(), 0.4f);
        if (!c.playing) continue;
        EXPECT_EQ(sound["music"]["clip"], "MainTheme");
        EXPECT_GT(sound["music"]["volume"].get<float>(), 0.0f);
    }
}

// The thumbnail of the frame drawn last: half the width of the 270 × 480 screen, taken from its
// middle, where the blue front of the design shows.
TEST_F(SequinsProgram, CreateScreenShotWritesTheMiddleOfTheDrawnFrameAsTheFirstThumbnail) {
    ProgramRun run = Drive({R"({"cmd":"wait","name":"LoadingPanel","active":false,"timeout":5})",
                            R"({"cmd":"frames","n":40})", R"({"cmd":"notify","name":"CreateScreenShot"})",
                            R"({"cmd":"frames","n":2})", R"({"cmd":"prefs"})", R"({"cmd":"quit"})"},
                           "--design colors_blue_red " + kNoDailyDialogs);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_EQ(run.answers[2]["handled"], true);
    EXPECT_EQ(run.answers[4]["prefs"].value("Preview", -1), 1) << run.answers[4].dump();
    const auto bytes = engine::ImageFile::Read((dir / "data" / "Prev_0.jpg").string());
    ASSERT_TRUE(bytes);
    const auto thumbnail = engine::JpegDecoder::Decode(*bytes);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width(), 135);
    EXPECT_EQ(thumbnail->height(), 135);
    const glm::vec3 middle = BandColour(*thumbnail, 60, 75);
    EXPECT_GT(middle.z, middle.x + 40) << middle.x << "," << middle.y << "," << middle.z;
    EXPECT_FALSE(fs::exists(dir / "data" / "Prev_1.jpg"));
}
