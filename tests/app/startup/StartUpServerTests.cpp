// The start-up against the real sequins-server on loopback: the first start ever, a registered
// device's start, a version locked by the operator's remote setting, the "amazon" build without
// push messages, push messages sent by the operator, and the debug switch.
#include "app/net/RemoteSettings.h"
#include "app/records/JsonForm.h"
#include "app/records/StatsHolder.h"
#include "app/services/PushMessages.h"
#include "app/ui/misc/BottomSize.h"
#include "engine/core/Log.h"
#include "tests/app/startup/StartUpRig.h"
#include "tests/app/ui/home/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using home_test::ServerProcess;

// Occurrences of `text` in `log`.
long Count(const std::string& log, const std::string& text) {
    long n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
    return n;
}

long LinesWith(const testing_support::LogCapture& log, const std::string& text) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class StartUpWithServer : public ::testing::Test {
protected:
    // The server's port is known once it listens; launches made after it use it.
    void Serve() {
        ASSERT_TRUE(server.Start()) << server.log();
        rig.serverUrl = server.baseUrl();
    }

    // Frames until `done`, for at most 10 s of real time (the server answers in real time).
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rig.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool SettingsArrived() {
        return StepUntil([&] { return rig.main.app && rig.main.app->remoteSettings().Completed(); });
    }

    ServerProcess server;
    startup_test::StartUpRig rig;
};

TEST_F(StartUpWithServer, TheFirstStartEverRegistersAndWaitsThenReadsTheSettings) {
    Serve();
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(SettingsArrived());
    EXPECT_EQ(rig.prefs().GetInt("open_count_2026/06/14_4.2.1"), 1);
    EXPECT_EQ(rig.prefs().GetString("firstDownloadedVersion"), "4.2.1");
    EXPECT_EQ(rig.prefs().GetInt("Init"), 1);
    EXPECT_EQ(rig.world().Find("AdContainer")->GetComponent<BottomSize>()->targetSize, 0.0f);
    const std::string log = server.log();
    EXPECT_EQ(Count(log, "POST /api/v1/devices/init 200"), 1) << log;
    EXPECT_EQ(Count(log, "GET /api/v1/remote-settings 200"), 1) << log;
    // Registered before anything else was asked of the server.
    EXPECT_LT(log.find("POST /api/v1/devices/init"), log.find("POST /api/v1/sequins/featured")) << log;
    // The settings came before the registration's answer; the push token follows that answer
    // rather than a turn of the message poll later.
    for (int frame = 0; frame < 120 && !rig.main.app->pushMessages().registered(); ++frame) rig.Step();
    ASSERT_TRUE(rig.main.app->pushMessages().registered()) << server.log();
    EXPECT_LT(server.log().find("POST /api/v1/devices/init"), server.log().find("POST /api/v1/push/register"));
}

TEST_F(StartUpWithServer, ARegisteredDevicePostsItsSavedStatisticsWithoutRegisteringAgain) {
    Serve();
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.prefs().SetString("Stats", JsonForm::Write(StatsHolder{{{"fruits-Apple", 2, 40, ""}}}));
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(StepUntil([&] { return rig.prefs().GetString("Stats", "kept").empty(); })) << server.log();
    EXPECT_EQ(Count(server.log(), "POST /api/v1/devices/init 200"), 1);
    EXPECT_EQ(Count(server.log(), "POST /api/v1/stats 200"), 1);
}

TEST_F(StartUpWithServer, AVersionLockedByTheOperatorOpensTheBlockedSceneBeforeAnyPushRegistration) {
    ASSERT_EQ(server.Command({"settings", "set", "googleplay_version_is_locked_4.2.1", "true"}), 0);
    Serve();
    rig.Launch("SequinScene", {"push.pollSeconds=0.2"});
    ASSERT_TRUE(StepUntil([&] { return rig.world().sceneName() == "CrashScene"; })) << server.log();
    rig.Step(30);
    EXPECT_EQ(Count(server.log(), "/api/v1/push/"), 0) << server.log();

    // Another version of the same build is not locked, and registers for push messages.
    rig.version = "4.2.2";
    rig.Launch("SequinScene", {"push.pollSeconds=0.2"});
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(SettingsArrived());
    ASSERT_TRUE(StepUntil([&] { return Count(server.log(), "POST /api/v1/push/register 200") == 1; }))
        << server.log();
    EXPECT_EQ(rig.world().sceneName(), "SequinScene");
}

TEST_F(StartUpWithServer, TheAmazonBuildNeverRegistersForPushMessages) {
    Serve();
    rig.Launch("SequinScene", {"app.storeSource=amazon", "push.pollSeconds=0.2"});
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(SettingsArrived());
    for (int update = 0; update < 2; ++update) {
        rig.main.app->remoteSettings().ForceUpdate();
        ASSERT_TRUE(StepUntil([&] { return !rig.main.app->remoteSettings().Updating(); }));
    }
    rig.Step(60);
    const std::string log = server.log();
    EXPECT_EQ(Count(log, "GET /api/v1/remote-settings 200"), 3) << log;
    EXPECT_EQ(Count(log, "/api/v1/push/"), 0) << log;
    EXPECT_FALSE(rig.main.app->pushMessages().registered());
}

TEST_F(StartUpWithServer, AMessageTheOperatorSendsArrivesOnceWhateverTheNumberOfUpdates) {
    Serve();
    testing_support::LogCapture log;
    rig.Launch("SequinScene", {"app.isDebug=true", "push.pollSeconds=0.2"});
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(SettingsArrived());
    ASSERT_TRUE(StepUntil([&] { return rig.main.app->pushMessages().registered(); })) << server.log();
    // Each completed update registers again in the plain sequence; the handlers must run once.
    for (int update = 0; update < 2; ++update) {
        rig.main.app->remoteSettings().ForceUpdate();
        ASSERT_TRUE(StepUntil([&] { return !rig.main.app->remoteSettings().Updating(); }));
    }
    ASSERT_EQ(server.Command({"push", "send", "--from", "ops-desk", "Winter designs are in"}), 0);
    ASSERT_TRUE(StepUntil([&] { return LinesWith(log, "Received a new message from: ops-desk") > 0; }));
    rig.Step(60);
    EXPECT_EQ(LinesWith(log, "Received a new message from: ops-desk"), 1) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(LinesWith(log, "Winter designs"), 0);
    EXPECT_EQ(Count(server.log(), "POST /api/v1/push/register 200"), 1);
    // The token arrived and is noted without the token itself.
    ASSERT_EQ(LinesWith(log, "Received Registration Token: "), 1);
    for (const std::string& line : log.lines()) {
        if (line.find("Received Registration Token") != std::string::npos) {
            EXPECT_EQ(line, "debug: Received Registration Token: ");
        }
    }
}

TEST_F(StartUpWithServer, AReleaseBuildAfterADebugBuildStoresZeroAndTracesNothing) {
    Serve();
    rig.Launch("SequinScene", {"app.isDebug=true"});
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.prefs().GetInt("is_debug"), 1);
    // A new process starts with traces off until the start routine reads the switch.
    engine::Log::SetDebugEnabled(false);
    testing_support::LogCapture log;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    ASSERT_TRUE(SettingsArrived());
    rig.Step(10);
    EXPECT_EQ(rig.prefs().GetInt("is_debug", -1), 0);
    EXPECT_EQ(LinesWith(log, "debug: "), 0) << ::testing::PrintToString(log.lines());
}

}  // namespace
