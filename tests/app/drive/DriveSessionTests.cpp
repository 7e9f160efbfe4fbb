// Drive mode's protocol: every command answers one JSON line; bad lines answer ok:false.
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/drive/DriveLineParser.h"
#include "app/drive/DriveLineReader.h"
#include "app/drive/DriveSession.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::ordered_json;

namespace {

// Sends JSON command lines to a DriveSession and checks both the answers and what the lines did to
// a world built afresh for each test. A line goes into Execute, which works on the world or
// through the hooks the fixture supplies, and Run parses the answer. Recorder sits behind the root
// as its controller and keeps the notifications it gets, while TouchLog lives in the world and
// keeps the touches seen during updates. The world and its frame count carry over between lines of
// one test, so their order matters. The line reader is tested separately on a plain stream.
struct Recorder : SequinController {
    std::vector<std::pair<std::string, NotifyData>> seen;
    // Copies name and data, so a test can look at them after the command has finished. The base
    // handler is not called, so notifications have no effect beyond this list.
    void OnNotification(const std::string& n, engine::GameObject*, const NotifyData& d) override { seen.emplace_back(n, d); }
};

struct TouchLog : engine::Component {
    std::vector<std::pair<int, engine::TouchPhase>> phases;
    TouchLog() : engine::Component(engine::kUpdate) {}
    void Update() override {
        // One entry per touch per update, so a finger held over several frames appears several
        // times and the list shows the phases in frame order.
        for (const auto& t : world().input().touches()) phases.emplace_back(t.fingerId, t.phase);
    }
};

class DriveSessionTest : public ::testing::Test {
protected:
    // Declared first because the members below are created inside this world, and destroyed last
    // for the same reason.
    testing_support::TestWorld tw;
    SequinApp& root = tw.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    Recorder& controller = tw.world().CreateObject("Controller").AddComponent<Recorder>();
    engine::GameObject& surface = tw.world().CreateObject("Surface");
    engine::GameObject& bg = tw.world().CreateObject("BG");
    std::string shotFile;
    // The hooks capture this and read the members when called, not when the session is built. That
    // is why a test can change the surface, the background or the controller first and see the
    // change in the next answer.
    DriveSession session{tw.world(), DriveHooks{
        .stepFrame = [this] { tw.Step(); },
        .screenshot = [this](const std::string& f) -> std::optional<std::string> { shotFile = f; return std::nullopt; },
        .currentSurface = [this] { return &surface; },
        .background = [this] { return &bg; },
        .preferences = [] { return ordered_json{{"Init", 1}}; },
        .record = [](const std::string& name, const ordered_json& obj) -> std::optional<std::any> {
            // An empty result means that no record can be built for this notification name, which
            // the session reports as "no record". For the one known name the record is passed on
            // as a std::string with its JSON text, so tests look for a string argument.
            if (name != "Create.Sequin") return std::nullopt;
            return std::any(obj.dump());
        },
        .root = [this] { return &root; }}};

    // Notifications reach the Recorder through the root, so without this link "handled" would be
    // false for all names.
    void SetUp() override { root.controller = &controller; }
    ordered_json Run(const std::string& line) { return ordered_json::parse(session.Execute(line)); }
};

}  // namespace

TEST_F(DriveSessionTest, FramesAndSecondsStepTheWorld) {
    EXPECT_EQ(Run(R"({"cmd":"frames","n":3})")["frame"], 3);
    // The count continues from the 3 frames above: half a second adds 30 frames at 60 per second,
    // giving 33.
    EXPECT_EQ(Run(R"({"cmd":"seconds","s":0.5})")["frame"], 33);
}

TEST_F(DriveSessionTest, BadLinesAnswerWithTheReasonAndTheRunGoesOn) {
    // The error is a fragment searched for in the reason, so the wording around it may change
    // without breaking the test.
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
    // The same session must still work after all the refusals above.
    EXPECT_EQ(Run(R"({"cmd":"frames","n":1})")["ok"], true);
}

// Lines of any bytes and any size: each answers ok:false with a reason that is itself valid
// JSON and UTF-8 (the strict parse of the answer checks both), and the session goes on.
TEST_F(DriveSessionTest, MalformedLinesOfAnyBytesOrSizeAreRefusedAndTheSessionGoesOn) {
    struct Case {
        std::string name, line, error;
    };
    // At 200,000 bytes this line is still within the length limit, so the refusal has to come from
    // the nesting check.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string deepObjects;
    // Opens 40 objects, each the value of the one before; the next line puts 1 in the innermost
    // and closes all 40. The cases wrap this in a command, which adds further levels.
    for (int i = 0; i < 40; ++i) deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(40, '}');
    // Strings with a NUL need their length given, as in the case of 9 bytes below; built from the
    // bare literal, the text would end at the NUL and the byte would not be tested.
    const Case cases[] = {
        {"a lone invalid byte", "\xff", "malformed command"},
        {"valid UTF-8 that is not JSON", "\xc3\xa9", "malformed command"},
        {"half a character after a command", R"({"cmd":"frames","n":1})" "\xc3", "malformed command"},
        {"invalid UTF-8 inside a text", "{\"cmd\":\"fr\xc3\x28mes\"}", "malformed command"},
        {"a NUL byte", std::string("{\"cmd\":\0}", 9), "malformed command"},
        {"an unknown command named in UTF-8", R"({"cmd":"café"})", "unknown command \"café\""},
        {"a line longer than the limit", R"({"cmd":"frames","n":1,"pad":")" + std::string(2 << 20, 'x') + "\"}", "longer than"},
        {"fifty megabytes of brackets", std::string(50 << 20, '['), "longer than"},
        {"arrays nested 100000 deep", deep, "nest deeper than 32"},
        {"objects nested 40 deep", R"({"cmd":"surface","x":)" + deepObjects + "}", "nest deeper than 32"},
        {"a record nested too deep", R"({"cmd":"notify","name":"Create.Sequin","data":[)" + deepObjects + "]}", "nest deeper"},
        {"a number as the command", R"({"cmd":7})", "\"cmd\" must be a text"},
        {"a text as the frame count", R"({"cmd":"frames","n":"3"})", "\"n\" must be a number"},
        {"a flag that is a text", R"({"cmd":"type","name":"x","text":"y","submit":"yes"})", "true or false"},
        {"a point that is a text", R"({"cmd":"stroke","finger":0,"from":"0,0","to":[1,1],"frames":1})", "[x, y]"},
        {"a list in the data", R"({"cmd":"notify","name":"X","data":[[1]]})", "texts, booleans or records"},
        {"a JSON text, not an object", R"("frames")", "a command is a JSON object"},
        {"null", "null", "a command is a JSON object"},
        {"an empty object", "{}", "missing \"cmd\""},
        {"an empty line", "", "malformed command"},
    };
    for (const Case& c : cases) {
        const std::string answer = session.Execute(c.line);
        ordered_json a;
        // Stops the test if the answer cannot be parsed, since the checks below would have nothing
        // to read. The message shows at most 200 bytes of the answer.
        ASSERT_NO_THROW(a = ordered_json::parse(answer)) << c.name << ": " << answer.substr(0, 200);
        EXPECT_EQ(a["ok"], false) << c.name;
        EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos) << c.name << " -> " << answer.substr(0, 200);
        // Holds for the 50 MB line too, so a reason may not quote its input at full length.
        EXPECT_LT(answer.size(), 400u) << c.name;
    }
    EXPECT_EQ(Run(R"({"cmd":"frames","n":1})")["ok"], true);
    // A valid UTF-8 name survives into the reason unchanged; stray bytes are spelled out.
    EXPECT_EQ(DriveLineParser::SafeText("caf\xc3\xa9 \xc3 \xed\xa0\x80 \xf4\x90\x80\x80"),
              "caf\xc3\xa9 \\xC3 \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80");
}

TEST(DriveLineReader, KeepsNoMoreThanOneByteBeyondTheLimitAndSkipsBlankLines) {
    // Five lines: 3 MiB of brackets, an empty one, one of blanks with a carriage return, a command
    // ending in a carriage return, and a last one without a line end.
    std::istringstream in(std::string(3 << 20, '[') + "\n\n  \r\n" + R"({"cmd":"frames","n":1})" + "\r\n{\"cmd\":\"quit\"}");
    DriveLineReader reader(in);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    // The one extra byte lets the parser tell a line that is too long from one exactly at the
    // limit. The rest of the long line is dropped, or the next call would return more brackets.
    EXPECT_EQ(line.size(), DriveLineParser::kMaxLineBytes + 1);
    ASSERT_TRUE(reader.Next(line));
    // The carriage return stays on the line; the reader does not trim what it returns.
    EXPECT_EQ(line, R"({"cmd":"frames","n":1})" "\r");
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, R"({"cmd":"quit"})");  // the last line needs no end of line
    EXPECT_FALSE(reader.Next(line));
}

TEST_F(DriveSessionTest, StrokeSendsBeganMovesAndEnded) {
    auto& log = tw.world().CreateObject("log").AddComponent<TouchLog>();
    EXPECT_EQ(Run(R"({"cmd":"stroke","finger":2,"from":[10,10],"to":[100,10],"frames":3})")["ok"], true);
    using P = engine::TouchPhase;
    // Began and Ended come on top of the 3 requested frames, so the log holds five entries, each
    // from its own update.
    std::vector<std::pair<int, P>> expected{{2, P::Began}, {2, P::Moved}, {2, P::Moved}, {2, P::Moved}, {2, P::Ended}};
    EXPECT_EQ(log.phases, expected);
}

TEST_F(DriveSessionTest, NotifyAnswersWhetherTheControllerHasABranch) {
    struct Case {
        const char* name;
        bool handled;
    };
    for (const Case& c : {Case{"Front.Color", true}, Case{"Create.TrempSequin", true},
                          Case{"CreateScreenShot", true},  // a branch that does nothing yet still counts
                          Case{"Display.Put", false}, Case{"AddFavorite", false}, Case{"front.color", false}}) {
        const ordered_json a = Run(ordered_json{{"cmd", "notify"}, {"name", c.name}}.dump());
        EXPECT_EQ(a["ok"], true) << c.name;
        // Recorder's handler returns nothing and treats all names alike, so this answer depends on
        // the name. The comparison is case sensitive: "front.color" is not "Front.Color".
        EXPECT_EQ(a["handled"], c.handled) << c.name;
        EXPECT_EQ(a["held"], false) << c.name;
    }
    EXPECT_EQ(controller.seen.size(), 6u);  // every name reaches the controller
    // Without a controller the command is still answered, but even a known name counts as not
    // handled.
    root.controller = nullptr;
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"Front.Color"})")["handled"], false);
}

TEST_F(DriveSessionTest, NotifyCarriesTextsBooleansAndRecords) {
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"TurnOnBackground","data":[true,"x"]})")["ok"], true);
    ASSERT_EQ(controller.seen.size(), 1u);
    EXPECT_EQ(*NotifyArg<bool>(controller.seen[0].second, 0), true);
    EXPECT_EQ(*NotifyArg<std::string>(controller.seen[0].second, 1), "x");
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"Create.Sequin","data":[{"ID":"a"}]})")["ok"], true);
    // The JSON object was turned into a std::string by the record hook; a null pointer here would
    // mean that the argument is missing or has another type.
    EXPECT_NE(NotifyArg<std::string>(controller.seen[1].second, 0), nullptr);
    EXPECT_EQ(Run(R"({"cmd":"notify","name":"DestroySequin"})")["ok"], true);
    EXPECT_TRUE(controller.seen[2].second.empty());
}

TEST_F(DriveSessionTest, SurfaceSummaryCountsActiveAndTurnedSequins) {
    // The four children count as sequins: one is switched off, leaving 3 active, and another is
    // rotated, giving 1 turned.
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
    // 0.5 has an exact float value, so comparing for equality is sound here.
    EXPECT_EQ(tw.world().input().acceleration().x, 0.5f);
    EXPECT_FALSE(session.quitRequested());
    EXPECT_EQ(Run(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_TRUE(session.quitRequested());
    // Quitting is noted in both the session and the world, so a loop watching either one can end.
    EXPECT_TRUE(tw.world().quitRequested());
}
