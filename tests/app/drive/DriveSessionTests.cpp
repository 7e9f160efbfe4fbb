// Drive mode's protocol: every command answers one JSON line; bad lines answer ok:false.
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/drive/DriveSession.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

struct Recorder : SequinController {
    std::vector<std::pair<std::string, NotifyData>> seen;
    void OnNotification(const std::string& n, engine::GameObject*, const NotifyData& d) override { seen.emplace_back(n, d); }
};

struct TouchLog : engine::Component {
    std::vector<std::pair<int, engine::TouchPhase>> phases;
    TouchLog() : engine::Component(engine::kUpdate) {}
    void Update() override {
        for (const auto& t : world().input().touches()) phases.emplace_back(t.fingerId, t.phase);
    }
};

class DriveSessionTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    SequinApp& root = tw.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    Recorder& controller = tw.world().CreateObject("Controller").AddComponent<Recorder>();
    engine::GameObject& surface = tw.world().CreateObject("Surface");
    engine::GameObject& bg = tw.world().CreateObject("BG");
    std::string shotFile;
    DriveSession session{tw.world(), DriveHooks{
        .stepFrame = [this] { tw.Step(); },
        .screenshot = [this](const std::string& f) -> std::optional<std::string> { shotFile = f; return std::nullopt; },
        .currentSurface = [this] { return &surface; },
        .background = [this] { return &bg; },
        .preferences = [] { return ordered_json{{"Init", 1}}; },
        .record = [](const std::string& name, const ordered_json& obj) -> std::optional<std::any> {
            if (name != "Create.Sequin") return std::nullopt;
            return std::any(obj.dump());
        },
        .root = [this] { return &root; }}};

    void SetUp() override { root.controller = &controller; }
    ordered_json Run(const std::string& line) { return ordered_json::parse(session.Execute(line)); }
};

}  // namespace

TEST_F(DriveSessionTest, FramesAndSecondsStepTheWorld) {
    EXPECT_EQ(Run(R"({"cmd":"frames","n":3})")["frame"], 3);
    EXPECT_EQ(Run(R"({"cmd":"seconds","s":0.5})")["frame"], 33);
}

TEST_F(DriveSessionTest, BadLinesAnswerWithTheReasonAndTheRunGoesOn) {
    struct Case { const char* line; const char* error; };
    for (Case c : {Case{"not json", "malformed"}, Case{"[1,2]", "JSON object"}, Case{R"({"n":1})", "missing \"cmd\""},
                   Case{R"({"cmd":"fly"})", "unknown command"}, Case{R"({"cmd":"frames","n":-1})", "whole number"},
                   Case{R"({"cmd":"frames","n":1.5})", "whole number"}, Case{R"({"cmd":"frames","n":"3"})", "number"},
                   Case{R"({"cmd":"touch","finger":0,"phase":"hover","x":1,"y":1})", "unknown phase"},
                   Case{R"({"cmd":"stroke","finger":0,"from":[1],"to":[2,2],"frames":3})", "[x, y]"},
                   Case{R"({"cmd":"key","key":"home"})", "back"},
                   Case{R"({"cmd":"notify","name":"X","data":[1]})", "texts, booleans or records"},
                   Case{R"({"cmd":"notify","name":"Front.Color","data":[{"r":1}]})", "no record"}}) {
        const ordered_json a = Run(c.line);
        EXPECT_EQ(a["ok"], false) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << a.dump();
    }
    EXPECT_EQ(Run(R"({"cmd":"frames","n":1})")["ok"], true);
}

TEST_F(DriveSessionTest, StrokeSendsBeganMovesAndEnded) {
    auto& log = tw.world().CreateObject("log").AddComponent<TouchLog>();
    EXPECT_EQ(Run(R"({"cmd":"stroke","finger":2,"from":[10,10],"to":[100,10],"frames":3})")["ok"], true);
    using P = engine::TouchPhase;
    std::vector<std::pair<int, P>> expected{{2, P::Began}, {2, P::Moved}, {2, P::Moved}, {2, P::Moved}, {2, P::Ended}};
    EXPECT_EQ(log.phases, expected);
}

TEST_F(DriveSessionTest, NotifyCarriesTextsBooleansAndRecords) {
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"TurnOnBackground","data":[true,"x"]})")["ok"], true);
    ASSERT_EQ(controller.seen.size(), 1u);
    EXPECT_EQ(*NotifyArg<bool>(controller.seen[0].second, 0), true);
    EXPECT_EQ(*NotifyArg<std::string>(controller.seen[0].second, 1), "x");
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"Create.Sequin","data":[{"ID":"a"}]})")["ok"], true);
    EXPECT_NE(NotifyArg<std::string>(controller.seen[1].second, 0), nullptr);
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"DestroySequin"})")["ok"], true);
    EXPECT_TRUE(controller.seen[2].second.empty());
}

TEST_F(DriveSessionTest, SurfaceSummaryCountsActiveAndTurnedSequins) {
    for (int i = 0; i < 4; ++i) tw.world().CreateObject("s", &surface);
    surface.GetChild(1)->SetActive(false);
    surface.GetChild(2)->transform().SetEulerAngles({0, 0, -80});
    surface.transform().SetLocalScale({1, 1, -1});
    bg.SetActive(false);
    const ordered_json s = Run(R"({"cmd":"surface"})");
    EXPECT_EQ(s["exists"], true);
    EXPECT_EQ(s["sequins"], 4);
    EXPECT_EQ(s["active"], 3);
    EXPECT_EQ(s["turned"], 1);
    EXPECT_EQ(s["scale"], ordered_json::parse("[1.0,1.0,-1.0]"));
    EXPECT_EQ(s["background"], false);
}

TEST_F(DriveSessionTest, PrefsScreenshotPauseAndQuit) {
    EXPECT_EQ(Run(R"({"cmd":"prefs"})")["prefs"]["Init"], 1);
    EXPECT_EQ(Run(R"({"cmd":"screenshot","file":"/tmp/x.png"})")["ok"], true);
    EXPECT_EQ(shotFile, "/tmp/x.png");
    EXPECT_EQ(Run(R"({"cmd":"pause"})")["ok"], true);
    EXPECT_EQ(Run(R"({"cmd":"resume"})")["ok"], true);
    EXPECT_EQ(Run(R"({"cmd":"tilt","x":0.5,"y":0,"z":-1})")["ok"], true);
    EXPECT_EQ(tw.world().input().acceleration().x, 0.5f);
    EXPECT_FALSE(session.quitRequested());
    EXPECT_EQ(Run(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_TRUE(session.quitRequested());
    EXPECT_TRUE(tw.world().quitRequested());
}
