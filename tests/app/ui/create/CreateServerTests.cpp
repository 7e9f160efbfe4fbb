// A design made through the wizard against the real sequins-server on loopback: named and
// finished, it is on the device and the server lists it for this device with its choices.
#include "app/core/SequinApp.h"
#include "app/net/APIs.h"
#include "app/net/RequestDriver.h"
#include "app/records/APIProfileSequin.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/ui/create/CreateRig.h"
#include "tests/app/ui/home/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using create_test::CreateRig;
using home_test::ServerProcess;

namespace {

// Frames until `done`, for at most 10 s of real time (the server answers in real time).
bool StepUntil(CreateRig& rig, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rig.tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// This device's designs as the server lists them.
std::vector<SequinJsonOwnResponse> ServerDesigns(CreateRig& rig) {
    std::optional<std::vector<SequinJsonOwnResponse>> designs;
    SequinApp& app = *rig.scene.app;
    app.requests().Start(app.apis().GetDevicePutties(), [&](const ResponseData& data, const ExtraData&) {
        designs.emplace();
        const auto* answer = std::get_if<const APIResponse*>(&data);
        const auto* list = answer ? dynamic_cast<const APIProfileSequin*>(*answer) : nullptr;
        if (list && list->data) designs = *list->data;
    }, &ResponseOf<APIProfileSequin>);
    EXPECT_TRUE(StepUntil(rig, [&] { return designs.has_value(); }));
    return designs.value_or(std::vector<SequinJsonOwnResponse>{});
}

}  // namespace

TEST(CreateWithServer, AFinishedDesignIsOnTheDeviceAndOnTheServer) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    ServerProcess server;
    ASSERT_TRUE(server.Start()) << server.log();
    shell_test::ShellOptions options;
    options.overrides = {"model.LandingPageSequinName=", "server.baseUrl=" + server.baseUrl()};
    CreateRig rig(options);
    rig.StartUp();
    // The start-up registers the device first.
    ASSERT_TRUE(StepUntil(rig, [&] { return rig.tw.services().prefs().GetInt("Init", 0) == 1; })) << server.log();

    rig.Click("Create");
    rig.Settle();
    rig.TapShape("Flower");
    rig.Next();
    rig.TapColor(*rig.create()._selectColorFront, Color::Magenta());
    rig.Next();
    rig.TapColor(*rig.create()._selectColorBack, Color::Yellow());
    rig.Next();
    rig.TapBackground("8Galaxy");
    rig.Next();
    rig.TypeName("Galaxy flower");
    rig.Click("CloseButton");
    rig.Settle();

    const std::vector<SequinJsonOwnResponse> stored = rig.Stored();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(StepUntil(rig, [&] { return rig.tw.services().http().inFlight() == 0; }));
    const std::vector<SequinJsonOwnResponse> listed = ServerDesigns(rig);
    ASSERT_EQ(listed.size(), 1u) << server.log();
    EXPECT_EQ(listed[0].ID, stored[0].ID);
    EXPECT_EQ(listed[0].Name, "Galaxy flower");
    EXPECT_EQ(listed[0].CutoutImage, "Flower");
    EXPECT_EQ(listed[0].Background, "8Galaxy");
    EXPECT_EQ(listed[0].FrontColor, Color::Magenta());
    EXPECT_EQ(listed[0].BackColor, Color::Yellow());
}
