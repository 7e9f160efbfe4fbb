// The remote-settings client against a scriptable server on 127.0.0.1: typed reads with their
// defaults, the completed flag and event, forced updates, and answers that are bad, refused or
// late keeping the values held with one warning.
#include "app/net/RemoteSettings.h"

#include "engine/core/Component.h"
#include "tests/app/net/LoopbackRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Reply = testing_support::ScriptableServer::Reply;

constexpr const char* kPath = "/api/v1/remote-settings";
// Covers the kinds the getters must tell apart: a bool, whole numbers, a fraction and a text, then
// values made to be turned down. 4294967296 is 2^32, too large for a 32-bit int, and the list and
// the null fit none of the getters.
const std::string kSettings =
    R"({"googleplay_has_banner":true,"googleplay_interstitial_in_offset":5,"scale":0.25,)"
    R"("googleplay_rewarded_video_type":"rewarded","big":4294967296,"list":[1],"nothing":null})";

// An empty component that gives the client an owner in the test world, whose frames carry its
// updates forward.
struct Host : engine::Component {};

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &run.world().CreateObject("Root").AddComponent<Host>();
        settings = std::make_unique<RemoteSettings>(*host, run.server.baseUrl() + std::string(RemoteSettings::kPath));
        settings->UpdateCompleted.AddListener([this] { ++completions; });
    }

    // Asks and steps until the update has ended.
    void Update() {
        settings->ForceUpdate();
        // The 400 frames are about 6.7 s at 1/60 s each, longer than the client's time limit, so
        // even an update that gets no answer ends inside the loop. Reaching the bound fails the
        // assertion that follows.
        for (int i = 0; i < 400 && settings->Updating(); ++i) run.Step();
        ASSERT_FALSE(settings->Updating());
    }

    // Counts the captured lines that begin with "warning"; the word further inside a line does not
    // count.
    static long Warnings(const testing_support::LogCapture& log) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [](const std::string& l) { return l.rfind("warning", 0) == 0; });
    }

    net_tests::LoopbackRun run;
    Host* host = nullptr;
    // Declared after the run, so it is destroyed first, while the world and the host it refers to
    // still exist. The listener that raises the completion count captures the fixture and goes
    // with it.
    std::unique_ptr<RemoteSettings> settings;
    int completions = 0;
};

TEST_F(RemoteSettingsTest, BeforeAnyUpdateEveryReadGivesItsDefault) {
    EXPECT_FALSE(settings->Completed());
    EXPECT_TRUE(settings->GetBool("googleplay_has_banner", true));
    EXPECT_EQ(settings->GetInt("googleplay_interstitial_in_offset", 3), 3);
    EXPECT_EQ(settings->GetFloat("scale", 1.5f), 1.5f);
    EXPECT_EQ(settings->GetString("googleplay_rewarded_video_type", "interstitial"), "interstitial");
    // Creating the client and reading from it must not ask the server for anything; only
    // ForceUpdate does.
    EXPECT_EQ(run.server.CountFor(kPath), 0u);
}

TEST_F(RemoteSettingsTest, ReadsTheServedValuesByTypeAndDefaultsTheRest) {
    run.server.Script(kPath, {200, kSettings, false, "application/json"});
    Update();
    EXPECT_TRUE(settings->Completed());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(settings->GetBool("googleplay_has_banner", false));
    EXPECT_EQ(settings->GetInt("googleplay_interstitial_in_offset", 3), 5);
    EXPECT_EQ(settings->GetFloat("scale", 1.0f), 0.25f);
    // A whole number may be read as a float: 5 comes back as 5.0. The reverse is not allowed, as
    // the next test shows with 0.25 read as an int.
    EXPECT_EQ(settings->GetFloat("googleplay_interstitial_in_offset", 1.0f), 5.0f);
    EXPECT_EQ(settings->GetString("googleplay_rewarded_video_type", "interstitial"), "rewarded");
    // The amazon keys are not in the answer, so these reads fall back to their defaults even
    // though an update has completed.
    EXPECT_FALSE(settings->GetBool("amazon_has_banner", false));
    EXPECT_EQ(settings->GetInt("amazon_interstitial_in_offset", 3), 3);
    EXPECT_EQ(settings->GetString("amazon_rewarded_video_type", "interstitial"), "interstitial");
}

TEST_F(RemoteSettingsTest, AValueOfAnotherKindGivesTheDefaultWithOneWarningPerKey) {
    run.server.Script(kPath, {200, kSettings, false, "application/json"});
    Update();
    // Starts capturing after the update, so that only lines logged by the reads are counted.
    testing_support::LogCapture log;
    struct Case {
        const char* key;
        int read;  // 0 bool, 1 int, 2 float, 3 text
    };
    // Each key appears once, paired with a read of the wrong kind. Reading "scale" as an int must
    // not cut 0.25 down to 0, and "big" must not wrap round to 0; the default of -7 would show
    // either mistake.
    const Case cases[] = {{"googleplay_interstitial_in_offset", 0}, {"googleplay_has_banner", 1},
                          {"scale", 1},                             {"big", 1},
                          {"googleplay_rewarded_video_type", 2},    {"list", 3},
                          {"nothing", 0}};
    // The second round repeats the same reads: 14 in all, yet 7 warnings, one for each key. Every
    // read still returns its default, warned about or not.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            switch (c.read) {
                case 0: EXPECT_TRUE(settings->GetBool(c.key, true)) << c.key; break;
                case 1: EXPECT_EQ(settings->GetInt(c.key, -7), -7) << c.key; break;
                case 2: EXPECT_EQ(settings->GetFloat(c.key, 2.5f), 2.5f) << c.key; break;
                default: EXPECT_EQ(settings->GetString(c.key, "def"), "def") << c.key; break;
            }
        }
    }
    EXPECT_EQ(Warnings(log), static_cast<long>(std::size(cases)));
    EXPECT_TRUE(log.Contains("\"big\""));
}

TEST_F(RemoteSettingsTest, AForcedUpdateTakesTheOperatorsChangeAndDropsKeysNoLongerServed) {
    run.server.Script(kPath, {200, kSettings, false, "application/json"});
    Update();
    // The second answer serves a single key, and its value is 0 to show that a served zero is not
    // mistaken for a missing value, which would read as 3. The banner key was true before and now
    // reads as the default, so an update replaces the whole set and does not merge into it.
    run.server.Script(kPath, {200, R"({"googleplay_interstitial_in_offset":0})", false, "application/json"});
    Update();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(settings->GetInt("googleplay_interstitial_in_offset", 3), 0);
    EXPECT_FALSE(settings->GetBool("googleplay_has_banner", false));
    EXPECT_EQ(run.server.CountFor(kPath), 2u);
}

TEST_F(RemoteSettingsTest, AnUpdateUnderWayIsNotStartedTwice) {
    // The answer is held so that the update stays open while ForceUpdate is called again, once at
    // the same frame and once five frames later. Both calls have to leave the running update
    // alone: one request, one completion.
    run.server.Script(kPath, {200, kSettings, true, "application/json"});
    settings->ForceUpdate();
    // Without this wait the request might not have reached the server yet, and the held count
    // below would depend on the speed of the machine.
    run.Settle();
    ASSERT_EQ(run.server.heldCount(), 1u);
    settings->ForceUpdate();
    run.Step(5);
    settings->ForceUpdate();
    run.Release();
    for (int i = 0; i < 20 && settings->Updating(); ++i) run.Step();
    EXPECT_EQ(run.server.CountFor(kPath), 1u);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(settings->GetBool("googleplay_has_banner", false));
}

TEST_F(RemoteSettingsTest, WithoutAServerNothingIsAskedAndNothingCompletes) {
    RemoteSettings none(*host, "");
    none.ForceUpdate();
    // Checked before any frame is stepped: the call itself must decline, not start an update that
    // ends later.
    EXPECT_FALSE(none.Updating());
    run.Step(3);
    EXPECT_FALSE(none.Completed());
    EXPECT_EQ(run.server.CountFor(kPath), 0u);
}

// Each bad answer comes after a good one: the good values stay, nothing completes, one warning.
struct BadAnswer {
    const char* name;
    Reply reply;
    int heldFrames;  // frames stepped with the answer held before it is let go
};

// Reuses the fixture and its helpers, and runs the one test body below for each answer in the
// table.
class RemoteSettingsBadAnswerTest : public RemoteSettingsTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RemoteSettingsBadAnswerTest, KeepsTheLastGoodValuesWithOneWarning) {
    // Sets the state to be kept: the offset is 5 and one completion has been counted before the
    // bad answer arrives.
    run.server.Script(kPath, {200, kSettings, false, "application/json"});
    Update();
    const BadAnswer& bad = GetParam();
    run.server.Script(kPath, bad.reply);
    testing_support::LogCapture log;
    settings->ForceUpdate();
    // Only a held answer takes this branch. Its frames pass before the release, so when the answer
    // arrives the time limit is already behind it.
    if (bad.reply.hold) {
        run.Settle();
        ASSERT_EQ(run.server.heldCount(), 1u);
        run.Step(bad.heldFrames);
        run.Release();
    }
    for (int i = 0; i < 400 && settings->Updating(); ++i) run.Step();
    ASSERT_FALSE(settings->Updating());
    // Still the one completion from the good answer. Completed() stays true as well, because a
    // failed update does not take back an earlier success.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(settings->Completed());
    // For the late answer this also shows that its content was dropped: it carries 9, and the
    // value read is still 5.
    EXPECT_EQ(settings->GetInt("googleplay_interstitial_in_offset", 3), 5);
    EXPECT_EQ(Warnings(log), 1) << ::testing::PrintToString(log.lines());
}

// The answers fail in different ways: text that is not JSON, JSON that is not an object, an object
// nested too deep, an empty body, an error status and an answer after the limit. The one-level
// list in kSettings is accepted, so nesting as such is not what is refused. The generator uses the
// name field as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteSettingsBadAnswerTest,
    ::testing::Values(BadAnswer{"NotJson", {200, "<html>busy</html>"}, 0},
                      BadAnswer{"AnArray", {200, "[1,2]", false, "application/json"}, 0},
                      BadAnswer{"Nested", {200, R"({"a":{"b":{"c":1}}})", false, "application/json"}, 0},
                      BadAnswer{"Empty", {200, ""}, 0},
                      BadAnswer{"ServerError", {500, R"({"status":500})", false, "application/json"}, 0},
                      // 4.1 s of frames: the answer comes after the limit.
                      BadAnswer{"Late", {200, R"({"googleplay_interstitial_in_offset":9})", true}, 246}),
    [](const auto& answer) { return std::string(answer.param.name); });

TEST_F(RemoteSettingsTest, ABadFirstAnswerLeavesTheDefaultsAndNothingCompleted) {
    run.server.Script(kPath, {200, "not json"});
    Update();
    EXPECT_FALSE(settings->Completed());
    // The update has ended, yet the listener was not called: completion means that an answer was
    // accepted, not merely that the update is over.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(settings->GetInt("googleplay_interstitial_in_offset", 3), 3);
}

TEST_F(RemoteSettingsTest, ARefusingServerLeavesTheDefaults) {
    // Nothing accepts the connection at this address, so the failure comes from the transport and
    // not from an answer. The fixture's own client stays unused.
    RemoteSettings refused(*host, testing_support::ScriptableServer::RefusingUrl() + std::string(RemoteSettings::kPath));
    testing_support::LogCapture log;
    refused.ForceUpdate();
    for (int i = 0; i < 400 && refused.Updating(); ++i) run.Step();
    EXPECT_FALSE(refused.Completed());
    EXPECT_EQ(Warnings(log), 1);
}

}  // namespace
