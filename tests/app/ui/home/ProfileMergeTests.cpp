// The profile's merge of the server's answer for this device's designs when its records are
// not what they should be: served over loopback by a scripted server, encrypted as the real one
// answers, and shown on the profile screen.
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/records/TamblinAES.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/home/HomeRig.h"
#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

using home_test::HomeRig;
using shell_test::ShellOptions;
using testing_support::ScriptableServer;

namespace {

class ProfileMerge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }

    // The app against `server`, registered on an earlier run, holding one design made here.
    void Start() {
        ShellOptions options;
        options.overrides = {"model.LandingPageSequinName=", "server.baseUrl=" + server.baseUrl()};
        options.stored = [](engine::PlayerPrefs& prefs) {
            APIProfileSequin stored;
            SequinJsonOwnResponse local;
            local.ID = "own_heart";
            local.Name = "Made Here";
            local.CutoutImage = "Heart";
            stored.data = std::vector<SequinJsonOwnResponse>{local};
            prefs.SetString("Device", JsonForm::Write(stored));
            prefs.SetInt("Init", 1);
        };
        rig = std::make_unique<HomeRig>(options);
        // Sealed as the server seals its answers: under this device's key.
        const std::string key = TamblinAES::GenerateKey(rig->tw.services().device().UniqueIdentifier());
        server.SetHandler([key, answer = answer](const ScriptableServer::Received& request) {
            ScriptableServer::Reply reply;
            if (request.path != "/api/v1/sequins/own") {
                reply.status = 404;
                return reply;
            }
            reply.body = TamblinAES::AesEncrypt(answer, key).value_or(std::string());
            return reply;
        });
        rig->StartUp();
    }
    // Frames with a little real time until the server was asked and its answer had its turn.
    bool Answered() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.CountFor("/api/v1/sequins/own") == 0 || rig->tw.services().http().inFlight() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rig->tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        rig->tw.Step(3);
        return true;
    }
    // The profile's cards by identifier, with the name each shows.
    std::map<std::string, std::string> Cards() {
        rig->Click("Profile");
        rig->Settle();
        std::map<std::string, std::string> cards;
        for (SequinButton* card : home_test::ButtonsUnder(rig->ui()._profilePanel->gameObject()))
            cards[card->GetSequinJson().ID] = card->_sequinNameDisplay->text();
        return cards;
    }

    ScriptableServer server;
    std::string answer;
    std::unique_ptr<HomeRig> rig;
};

}  // namespace

TEST_F(ProfileMerge, RecordsWithWrongTypesAreSkippedOrKeepTheirDefaultsAndTheRestIsShown) {
    // An identifier that is a number, one that is missing, an entry that is no record at all, a
    // record whose other fields have the wrong types, and a sound one.
    answer = R"({"status":200,"data":[
        {"ID":17,"Name":"Numbered","CutoutImage":"Star"},
        {"Name":"Nameless"},
        "srv_text",
        {"ID":"srv_odd","Name":["not","a","text"],"CutoutImage":5,"FrontColor":"red","BackColor":{"r":"x"},
         "_id":{"$oid":1}},
        {"ID":"srv_star","Name":"From Server","CutoutImage":"Star","_id":"abc"}]})";
    testing_support::LogCapture log;
    Start();
    ASSERT_TRUE(Answered());
    const auto cards = Cards();
    EXPECT_EQ(cards, (std::map<std::string, std::string>{
                         {"own_heart", "Made Here"}, {"srv_odd", ""}, {"srv_star", "From Server"}}));
    int warnings = 0;
    for (const std::string& line : log.lines())
        if (line.find("have no identifier") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << "one warning for the two records without an identifier";
    // The odd one keeps the defaults of what it got wrong: the full-screen shape in the default
    // colours, and no server id.
    const auto merged = rig->scene.rmodel->GetProfileSequin();
    ASSERT_EQ(merged.size(), 3u);
    for (const auto& design : merged) {
        if (design->ID != "srv_odd") continue;
        EXPECT_EQ(design->CutoutImage, "");
        EXPECT_EQ(design->_id, "");
        EXPECT_EQ(design->FrontColor, SequinJson{}.FrontColor);
        EXPECT_EQ(design->BackColor, SequinJson{}.BackColor);
    }
}

TEST_F(ProfileMerge, AnAnswerWhoseListIsNotAListChangesNothing) {
    answer = R"({"status":200,"data":{"ID":"srv_star"}})";
    Start();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Cards(), (std::map<std::string, std::string>{{"own_heart", "Made Here"}}));
}
