// The app's calls against a real server on 127.0.0.1: registration, own designs, featured,
// catalogue, remote settings.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

SequinJson Design(const std::string& id, const std::string& name = "Mine") {
    SequinJson design;
    design.ID = id;
    design.Name = name;
    design.CutoutImage = "HeartMask";
    design.FrontColor = Color::Yellow();
    return design;
}

std::vector<std::string> FeaturedIds(DeviceClient& device) {
    const Reply reply = device.Raw("api/v1/sequins/featured", R"({"app_version": "2.0"})");
    EXPECT_EQ(reply.http, 200);
    EXPECT_EQ(reply.status(), 200);
    std::vector<std::string> ids;
    if (!reply.answer) return ids;
    const auto answer = JsonForm::Read<APIFeaturedPutties>(reply.answer->dump());
    if (answer && answer->data)
        for (const SequinInfo& entry : *answer->data) ids.push_back(entry.identifier);
    return ids;
}

class ServerFlow : public ::testing::TestWithParam<StoreKind> {
protected:
    ServerHarness server{GetParam()};
    DeviceClient phone{server.port(), "phone-0001-abcd"};
};

TEST_P(ServerFlow, OwnDesignLifecycle) {
    ASSERT_EQ(phone.Register().status(), 200);
    auto own = phone.Own();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->empty());

    const SequinJson design = Design("0-HeartMask-12-20-2023 3-24-05 PM");
    ASSERT_EQ(phone.Submit(design).status(), 200);
    own = phone.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    const std::string recordId = own->front()._id;
    EXPECT_FALSE(recordId.empty());
    EXPECT_EQ(own->front().ConvertTo(), design);

    // A merge on the device sends its designs again: the record is updated, never doubled.
    SequinJson renamed = design;
    renamed.Name = "Renamed";
    ASSERT_EQ(phone.Submit(renamed).status(), 200);
    own = phone.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front()._id, recordId);
    EXPECT_EQ(own->front().Name, "Renamed");

    ASSERT_EQ(phone.Delete(design.ID).status(), 200);
    own = phone.Own();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->empty());
}

TEST_P(ServerFlow, UnregisteredDeviceIsRefusedInsideAnOrdinaryAnswer) {
    const Reply refused = phone.Submit(Design("0--x"));
    EXPECT_EQ(refused.http, 200);
    ASSERT_TRUE(refused.answer);
    EXPECT_NE(refused.status(), 200);

    // The app's retry: register, then the same call again.
    ASSERT_EQ(phone.Register().status(), 200);
    EXPECT_EQ(phone.Submit(Design("0--x")).status(), 200);
    const auto own = phone.Own();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->size(), 1u);
}

TEST_P(ServerFlow, EveryEndpointButRegistrationRefusesAnUnknownDevice) {
    const std::vector<std::pair<std::string, std::string>> raw = {
        {"api/v1/sequins/submit_own", JsonForm::Write(Design("1--y"))},
        {"api/v1/sequins/delete_own", R"({"ID":"1--y"})"},
        {"api/v1/sequins/featured", R"({"app_version": "2.0"})"},
        {"api/v1/stats", R"([{"identifier":"a","used_count":1,"time_spent":3,"app_version":"2.0"}])"},
        {"api/v1/stats/featured", R"([{"identifier":"a","used_count":1,"time_spent":3,"app_version":"2.0"}])"},
        {"api/v1/feed/submit", R"({"rating":3,"msg":"","rating_group":"2.0"})"},
        {"api/v1/sequins/image_own", R"({"_id": "5"})"},
        {"api/v1/push/register", R"({"token": "t-1"})"},
        {"api/v1/push/messages", R"({"token": "t-1"})"},
    };
    for (const auto& [path, body] : raw) {
        const Reply reply = phone.Raw(path, body);
        EXPECT_EQ(reply.http, 200) << path;
        EXPECT_EQ(reply.status(), 401) << path;
    }
    for (const std::string path : {"api/v1/sequins/own", "api/v1/sequins/all"}) {
        const Reply reply = phone.Form(path, DeviceClient::DeviceNameBody("x"));
        EXPECT_EQ(reply.http, 200) << path;
        EXPECT_EQ(reply.status(), 401) << path;
    }
    const auto totals = server.store().PlayTotals();
    ASSERT_TRUE(totals);
    EXPECT_TRUE(totals->empty());
}

TEST_P(ServerFlow, ADevicesPushTokenIsKeptAndItsMessagesHandedOutOnce) {
    ASSERT_EQ(phone.Register().status(), 200);
    ASSERT_EQ(phone.Raw("api/v1/push/register", R"({"token":"tok-1"})").status(), 200);
    ASSERT_TRUE(server.store().AddPushMessage("ops", "Winter designs are in"));
    const Reply first = phone.Raw("api/v1/push/messages", R"({"token":"tok-1"})");
    ASSERT_EQ(first.status(), 200);
    EXPECT_EQ(first.answer->at("data"), nlohmann::ordered_json::parse(R"([{"sender":"ops","text":"Winter designs are in"}])"));
    const Reply second = phone.Raw("api/v1/push/messages", R"({"token":"tok-1"})");
    ASSERT_EQ(second.status(), 200);
    EXPECT_TRUE(second.answer->at("data").empty());

    const std::string tooLong = R"({"token":")" + std::string(257, 'x') + R"("})";
    for (const std::string& body : {std::string(R"({"token":"tok-2"})"), std::string("{}"),
                                    std::string(R"({"token":""})"), std::string(R"({"token":5})"), tooLong})
        EXPECT_EQ(phone.Raw("api/v1/push/messages", body).http, 400) << body;
    for (const std::string& body : {std::string("{}"), std::string(R"({"token":""})"), tooLong})
        EXPECT_EQ(phone.Raw("api/v1/push/register", body).http, 400) << body;
}

TEST_P(ServerFlow, RegistrationKeepsFirstSeenAndTakesTheNewName) {
    ASSERT_EQ(phone.Register("Old name").status(), 200);
    const DeviceLookup first = server.store().FindDevice(phone.deviceId());
    ASSERT_EQ(phone.Register("New name").status(), 200);
    const DeviceLookup second = server.store().FindDevice(phone.deviceId());
    ASSERT_EQ(second.outcome, DeviceLookup::Outcome::Found);
    EXPECT_EQ(second.row.id, first.row.id);
    EXPECT_EQ(second.row.name, "New name");
    EXPECT_EQ(second.row.firstSeen, first.row.firstSeen);
}

TEST_P(ServerFlow, DevicesNeverSeeOrDeleteEachOthersDesigns) {
    DeviceClient tablet(server.port(), "tablet-0002-wxyz");
    ASSERT_EQ(phone.Register().status(), 200);
    ASSERT_EQ(tablet.Register().status(), 200);
    // The same design ID on both devices is two designs.
    ASSERT_EQ(phone.Submit(Design("0--shared", "phone's")).status(), 200);
    ASSERT_EQ(tablet.Submit(Design("0--shared", "tablet's")).status(), 200);
    ASSERT_EQ(tablet.Submit(Design("1--tablet only")).status(), 200);

    auto phoneOwn = phone.Own();
    ASSERT_TRUE(phoneOwn);
    ASSERT_EQ(phoneOwn->size(), 1u);
    EXPECT_EQ(phoneOwn->front().Name, "phone's");

    ASSERT_EQ(phone.Delete("1--tablet only").status(), 200);
    ASSERT_EQ(phone.Delete("0--shared").status(), 200);
    const auto tabletOwn = tablet.Own();
    ASSERT_TRUE(tabletOwn);
    ASSERT_EQ(tabletOwn->size(), 2u);
    EXPECT_EQ(tabletOwn->front().Name, "tablet's");
    phoneOwn = phone.Own();
    ASSERT_TRUE(phoneOwn);
    EXPECT_TRUE(phoneOwn->empty());
}

TEST_P(ServerFlow, AnswersAreSealedForTheCallerOnly) {
    ASSERT_EQ(phone.Register().status(), 200);
    ASSERT_EQ(phone.Submit(Design("0--secret")).status(), 200);
    const Reply reply = phone.Form("api/v1/sequins/own", DeviceClient::DeviceNameBody("x"));
    DeviceClient other(server.port(), "someone-else-9999");
    EXPECT_FALSE(PayloadCodec::DecryptBody(reply.body, other.deviceId()));
}

TEST_P(ServerFlow, TextsThatLookLikeSqlAreStoredAsTheyAre) {
    ASSERT_EQ(phone.Register("x'); DROP TABLE devices; --").status(), 200);
    const std::string id = "0-'; DELETE FROM own_designs WHERE '1'='1";
    const std::string name = "Robert\"); DROP TABLE own_designs;-- \\ %_ ";
    ASSERT_EQ(phone.Submit(Design(id, name)).status(), 200);
    const auto own = phone.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front().ID, id);
    EXPECT_EQ(own->front().Name, name);
    EXPECT_EQ(server.store().FindDevice(phone.deviceId()).row.name, "x'); DROP TABLE devices; --");
}

TEST_P(ServerFlow, FeaturedDefaultsToTheCataloguesTrendingAndFollowsTheOperator) {
    ASSERT_EQ(phone.Register().status(), 200);
    EXPECT_EQ(FeaturedIds(phone), (std::vector<std::string>{"trend-Star", "trend-Moon"}));
    ASSERT_TRUE(server.store().SetFeatured({"fruitsslime-WaterMelon", "not-in-catalogue"}));
    EXPECT_EQ(FeaturedIds(phone), (std::vector<std::string>{"fruitsslime-WaterMelon", "not-in-catalogue"}));
    ASSERT_TRUE(server.store().SetFeatured({}));
    EXPECT_EQ(FeaturedIds(phone), (std::vector<std::string>{"trend-Star", "trend-Moon"}));
}

TEST_P(ServerFlow, AllServesTheCatalogueAndImageOwnAnEmptyText) {
    ASSERT_EQ(phone.Register().status(), 200);
    const Reply all = phone.Form("api/v1/sequins/all", DeviceClient::DeviceNameBody("x"));
    ASSERT_EQ(all.status(), 200);
    const auto catalogue = JsonForm::Read<APICategorizedSequin>(all.answer->dump());
    const auto shipped = JsonForm::Read<CategoryHolder>(ServerHarness::CatalogueText());
    ASSERT_TRUE(catalogue && catalogue->data && shipped);
    EXPECT_EQ(*catalogue->data, shipped->data);

    const Reply image = phone.Raw("api/v1/sequins/image_own", R"({"_id": "1"})");
    ASSERT_EQ(image.status(), 200);
    EXPECT_EQ(image.answer->at("data"), "");
}

TEST(ServerCatalogue, AnAbsentCatalogueIsServedEmpty) {
    ServerHarness server([](ServerConfig& c) { c.cataloguePath += ".missing"; });
    DeviceClient phone(server.port(), "phone-0001-abcd");
    ASSERT_EQ(phone.Register().status(), 200);
    const Reply all = phone.Form("api/v1/sequins/all", DeviceClient::DeviceNameBody("x"));
    ASSERT_EQ(all.status(), 200);
    EXPECT_EQ(all.answer->at("data"), nlohmann::ordered_json::array());
    EXPECT_TRUE(FeaturedIds(phone).empty());
}

TEST(ServerRemoteSettings, ServesTheConfiguredValuesAsPlainJson) {
    ServerHarness server([](ServerConfig& c) {
        c.remoteSettingsJson = R"({"googleplay_has_banner":true,"googleplay_interstitial_in_offset":3})";
    });
    httplib::Client client("127.0.0.1", server.port());
    const auto result = client.Get("/api/v1/remote-settings");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto settings = nlohmann::json::parse(result->body);
    EXPECT_EQ(settings.at("googleplay_has_banner"), true);
    EXPECT_EQ(settings.at("googleplay_interstitial_in_offset"), 3);
}

TEST(ServerRemoteSettings, AChangeInTheStoreIsServedAtTheNextCall) {
    ServerHarness server([](ServerConfig& c) { c.remoteSettingsJson = R"({"googleplay_has_banner":true})"; });
    ASSERT_TRUE(server.store().SetSetting({"googleplay_has_banner", "false"}));
    ASSERT_TRUE(server.store().SetSetting({"apple_rewarded_video_type", "\"video\""}));
    httplib::Client client("127.0.0.1", server.port());
    const auto result = client.Get("/api/v1/remote-settings");
    ASSERT_TRUE(result);
    EXPECT_EQ(nlohmann::json::parse(result->body),
              nlohmann::json::parse(R"({"apple_rewarded_video_type":"video","googleplay_has_banner":false})"));
}

SEQUINS_FOR_EACH_STORE(ServerFlow);

}  // namespace
