// Home and profile against the real sequins-server on loopback: the featured strip after the
// server's answer (the list set by its operator command), and the profile's designs made on the
// device and merged from the server, one of them deleted on both.
#include "app/core/SequinApp.h"
#include "app/net/APIs.h"
#include "app/net/RequestDriver.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/home/HomeRig.h"
#include "tests/app/ui/home/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

using home_test::HomeRig;
using home_test::ServerProcess;
using shell_test::ShellOptions;

namespace {

class HomeWithServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
};

ShellOptions Against(const ServerProcess& server, std::function<void(engine::PlayerPrefs&)> stored = {}) {
    ShellOptions options;
    options.overrides = {"model.LandingPageSequinName=", "server.baseUrl=" + server.baseUrl()};
    options.stored = std::move(stored);
    return options;
}

// Frames until `done`, for at most 10 s of real time (the server answers in real time).
bool StepUntil(HomeRig& rig, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rig.tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The start-up waits for the server, which answers in real time: frames until home is up.
void StartUpWithServer(HomeRig& rig) {
    ASSERT_TRUE(StepUntil(rig, [&] { return !rig.Active("LoadingPanel"); })) << "home did not come up";
    rig.Settle();
}

bool Quiet(HomeRig& rig) {
    rig.tw.Step(3);
    return StepUntil(rig, [&] { return rig.tw.services().http().inFlight() == 0; });
}

void Register(HomeRig& rig) {
    bool registered = false;
    SequinApp& app = *rig.scene.app;
    app.requests().Start(app.apis().InitDevice(), [&](const ResponseData& data, const ExtraData& extra) {
        app.InitedApp(data, extra);
        registered = true;
    }, &ResponseOf<APIResponse>);
    ASSERT_TRUE(StepUntil(rig, [&] { return registered; })) << "the device was not registered";
}

// The identifiers of this device's designs as the server lists them.
std::set<std::string> ServerDesigns(HomeRig& rig) {
    std::optional<std::set<std::string>> ids;
    SequinApp& app = *rig.scene.app;
    app.requests().Start(app.apis().GetDevicePutties(), [&](const ResponseData& data, const ExtraData&) {
        ids.emplace();
        const auto* answer = std::get_if<const APIResponse*>(&data);
        const auto* list = answer ? dynamic_cast<const APIProfileSequin*>(*answer) : nullptr;
        if (list && list->data)
            for (const SequinJsonOwnResponse& d : *list->data) ids->insert(d.ID);
    }, &ResponseOf<APIProfileSequin>);
    EXPECT_TRUE(StepUntil(rig, [&] { return ids.has_value(); }));
    return ids.value_or(std::set<std::string>{});
}

SequinJson Design(const std::string& id, const std::string& name, const std::string& shape) {
    SequinJson d;
    d.ID = id;
    d.Name = name;
    d.CutoutImage = shape;
    d.ShapeName = shape;
    return d;
}

}  // namespace

TEST_F(HomeWithServer, TheFeaturedStripAppearsWithTheDesignsTheOperatorSet) {
    ServerProcess server;
    ASSERT_EQ(server.Command({"featured", "set", "--force", "colors_mint", "no_such_design", "trend_galaxy_star"}), 0)
        << server.log();
    ASSERT_TRUE(server.Start()) << server.log();
    HomeRig rig(Against(server));
    testing_support::LogCapture log;
    // The start-up asks for the featured list itself, once the device is registered.
    StartUpWithServer(rig);
    Register(rig);
    ASSERT_TRUE(StepUntil(rig, [&] { return rig.Active("FeaturedContainer"); })) << server.log();
    rig.tw.StepSeconds(0.7);
    std::vector<std::string> shown;
    for (SequinButton* card : home_test::ButtonsUnder(*rig.world().Find("Tranding Scroll View")))
        shown.push_back(card->GetSequinJson().ID);
    EXPECT_EQ(shown, (std::vector<std::string>{"colors_mint", "trend_galaxy_star"}));
    int warnings = 0;
    for (const std::string& line : log.lines())
        if (line.find("name no design") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // The strip's cards sit over the rows, which slid below it.
    const float stripBottom = engine::RectTransform::Of(*rig.world().Find("Tranding Scroll View"))->WorldRect().y;
    const float rowTop = engine::RectTransform::Of(rig.home().Rows().front()->gameObject())->WorldRect().max().y;
    EXPECT_GE(stripBottom, rowTop);
}

TEST_F(HomeWithServer, ProfileShowsLocalAndServerDesignsAndADeleteReachesBoth) {
    ServerProcess server;
    ASSERT_TRUE(server.Start()) << server.log();
    {
        // This device, earlier: registered, and a design of it kept by the server.
        HomeRig earlier(Against(server));
        StartUpWithServer(earlier);
        Register(earlier);
        earlier.scene.app->SaveNewSequin(Design("srv_star", "From Server", "Star"));
        ASSERT_TRUE(Quiet(earlier));
        ASSERT_EQ(ServerDesigns(earlier), std::set<std::string>{"srv_star"});
    }
    HomeRig rig(Against(server, [](engine::PlayerPrefs& prefs) {
        APIProfileSequin stored;
        SequinJsonOwnResponse local;
        static_cast<SequinJson&>(local) = Design("own_heart", "Made Here", "Heart");
        stored.data = std::vector<SequinJsonOwnResponse>{local};
        prefs.SetString("Device", JsonForm::Write(stored));
        prefs.SetInt("Init", 1);  // registered on the earlier run
    }));
    StartUpWithServer(rig);
    ASSERT_TRUE(StepUntil(rig, [&] { return rig.scene.rmodel->GetProfileSequin().size() == 2; }))
        << "the server's design was merged at start";
    rig.Click("Profile");
    rig.Settle();
    engine::GameObject& profile = rig.ui()._profilePanel->gameObject();
    std::set<std::string> cards;
    for (SequinButton* card : home_test::ButtonsUnder(profile)) cards.insert(card->GetSequinJson().ID);
    EXPECT_EQ(cards, (std::set<std::string>{"own_heart", "srv_star"}));
    EXPECT_TRUE(rig.Active("EditButton"));
    EXPECT_FALSE(rig.Active("InitPanel"));

    rig.Click("EditButton");
    rig.tw.Step();
    EXPECT_EQ(rig.header().GetEditText()->text(), "Done");
    SequinButton* doomed = home_test::ButtonOf(profile, "srv_star");
    ASSERT_TRUE(doomed);
    rig.ClickPath(home_test::PathOf(*doomed) + "/Delete");
    rig.Settle();
    EXPECT_TRUE(rig.Active("DynamicPanel"));
    EXPECT_EQ(rig.Query("TitleText")["text"], "Delete Design");  // the key "DELETE" in English
    rig.Click("OKButton");
    rig.tw.StepSeconds(0.3);
    cards.clear();
    for (SequinButton* card : home_test::ButtonsUnder(profile)) cards.insert(card->GetSequinJson().ID);
    EXPECT_EQ(cards, std::set<std::string>{"own_heart"});
    EXPECT_TRUE(rig.Active("EditButton")) << "one design is left";
    const auto local = rig.scene.rmodel->GetProfileSequin();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local.front()->ID, "own_heart");
    ASSERT_TRUE(Quiet(rig));
    EXPECT_EQ(ServerDesigns(rig).count("srv_star"), 0u);
}
