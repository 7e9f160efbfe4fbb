// The operator's commands on a real store of each kind.
#include "ServerHarness.h"

#include "app/records/PayloadCodec.h"
#include "server/api/Catalogue.h"
#include "server/cli/OperatorCommands.h"
#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string kHeaderKey = "a5c9b0f4d2e7c3b8";

class Operator : public ::testing::TestWithParam<StoreKind> {
protected:
    // The store is closed before its folder is removed; as a member it would otherwise outlive
    // this body. The error_code overload keeps a failed removal from throwing out of a destructor.
    ~Operator() override {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Members are initialised in this order: the store is opened in the folder, and the commands
    // take the two streams, so each must follow what it uses.
    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::unique_ptr<ServerStore> store = ServerStore::Open(FreshDatabase(GetParam(), folder));
    Catalogue catalogue = Catalogue::FromText(ServerHarness::CatalogueText());
    std::ostringstream out;
    std::ostringstream err;
    OperatorCommands commands{out, err};
};

TEST_P(Operator, FeaturedListShowsTheDefaultThenTheOperatorsList) {
    ASSERT_EQ(commands.FeaturedList(*store, catalogue), 0);
    EXPECT_EQ(out.str(), "trend-Star\ntrend-Moon\n");
    // The stream collects the output of every command, so it is emptied before the next exact
    // comparison.
    out.str("");
    // The output is not cleared after this call, so the comparison below also shows that a
    // successful set prints nothing to `out`.
    ASSERT_EQ(commands.FeaturedSet(*store, catalogue, {"fruitsslime-WaterMelon", "trend-Moon"}, false), 0);
    ASSERT_EQ(commands.FeaturedList(*store, catalogue), 0);
    EXPECT_EQ(out.str(), "fruitsslime-WaterMelon\ntrend-Moon\n");
    out.str("");
    // A reset returns to the catalogue's default list, not to an empty one.
    ASSERT_EQ(commands.FeaturedReset(*store), 0);
    ASSERT_EQ(commands.FeaturedList(*store, catalogue), 0);
    EXPECT_EQ(out.str(), "trend-Star\ntrend-Moon\n");
}

TEST_P(Operator, FeaturedSetRefusesIdentifiersTheCatalogueLacksUnlessForced) {
    ASSERT_EQ(commands.FeaturedSet(*store, catalogue, {"trend-Moon"}, false), 0);
    // One known identifier among two unknown ones: the whole list is refused with 2, not stored in
    // part.
    EXPECT_EQ(commands.FeaturedSet(*store, catalogue, {"trend-Star", "nosuch_design", "trend-star"}, false), 2);
    // Both unknown identifiers are named (the catalogue's are case-sensitive); the list in force stays.
    EXPECT_NE(err.str().find("nosuch_design trend-star"), std::string::npos) << err.str();
    // The message also tells the operator how to override the refusal.
    EXPECT_NE(err.str().find("--force"), std::string::npos) << err.str();
    EXPECT_EQ(store->Featured(), std::vector<std::string>{"trend-Moon"});

    // Cleared so that the next check finds the warning of the forced call, not the earlier
    // refusal.
    err.str("");
    // Force stores the unknown identifier but still names it on `err`.
    ASSERT_EQ(commands.FeaturedSet(*store, catalogue, {"trend-Star", "nosuch_design"}, true), 0);
    EXPECT_NE(err.str().find("nosuch_design"), std::string::npos) << err.str();
    EXPECT_EQ(store->Featured(), (std::vector<std::string>{"trend-Star", "nosuch_design"}));

    // An empty catalogue (a missing file) knows no identifier.
    EXPECT_EQ(commands.FeaturedSet(*store, Catalogue{}, {"trend-Star"}, false), 2);
}

TEST_P(Operator, StatsPrintsOneLinePerIdentifierAndVersion) {
    // Two plays of the same identifier and version are summed into one row: used 1 + 1 = 2, time
    // 10 + 7 = 17. The featured play stays in a row of its own kind.
    ASSERT_TRUE(store->AddPlays(StatsKind::All, {{"trend-Star", "2.0", 1, 10}, {"trend-Star", "2.0", 1, 7}}));
    ASSERT_TRUE(store->AddPlays(StatsKind::Featured, {{"trend-Moon", "2.0", 1, 3}}));
    ASSERT_EQ(commands.Stats(*store), 0);
    EXPECT_EQ(out.str(),
              "kind\tidentifier\tapp_version\tused_count\ttime_spent\n"
              "all\ttrend-Star\t2.0\t2\t17\n"
              "featured\ttrend-Moon\t2.0\t1\t3\n");
}

TEST_P(Operator, RatingsKeepEachCommentOnOneLine) {
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "Phone"));
    const auto device = store->FindDevice("phone-0001").row.id;
    // The comment holds a real newline and a real tab, the two characters that would break a table
    // of tab-separated lines.
    ASSERT_TRUE(store->AddRating(device, 2, "line one\nline\ttwo", "2.0"));
    ASSERT_EQ(commands.Ratings(*store), 0);
    const std::string text = out.str();
    // Both come out as the escapes \n and \t inside a quoted text, so a row can still be split on
    // tabs.
    EXPECT_NE(text.find("\t2\t\"2.0\"\t\"line one\\nline\\ttwo\"\n"), std::string::npos) << text;
    // Two line ends: one for the heading and one for the single rating.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// The typed text is read as JSON where possible, so true and 5 become a boolean and a number. A
// bare word such as interstitial is not JSON and is kept as a text. Typing the quotes, as in "5",
// is how an operator stores digits as a text.
TEST_P(Operator, SettingsAreStoredWithTheTypeTheOperatorMeant) {
    const struct {
        const char* key;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"googleplay_has_banner", "true", "true"},
        {"googleplay_interstitial_in_offset", "5", "5"},
        {"googleplay_rewarded_video_type", "interstitial", "\"interstitial\""},
        {"googleplay_version_is_locked_2.0", "false", "false"},
        {"label", "\"5\"", "\"5\""},
        {"scale", "0.75", "0.75"},
    };
    for (const auto& c : cases) ASSERT_EQ(commands.SettingsSet(*store, c.key, c.typed), 0) << c.key;
    out.str("");
    ASSERT_EQ(commands.SettingsList(*store), 0);
    EXPECT_EQ(out.str(),
              "googleplay_has_banner\ttrue\n"
              "googleplay_interstitial_in_offset\t5\n"
              "googleplay_rewarded_video_type\t\"interstitial\"\n"
              "googleplay_version_is_locked_2.0\tfalse\n"
              "label\t\"5\"\n"
              "scale\t0.75\n");
}

TEST_P(Operator, SettingsWithoutAKeyOrAReadableValueAreRefused) {
    EXPECT_EQ(commands.SettingsSet(*store, "", "true"), 2);
    // null and [1,2] are readable JSON but of no permitted type, so they are refused instead of
    // being stored as the texts "null" and "[1,2]".
    EXPECT_EQ(commands.SettingsSet(*store, "timer", "null"), 2);
    EXPECT_EQ(commands.SettingsSet(*store, "list", "[1,2]"), 2);
    EXPECT_NE(err.str().find("a boolean, a number or a text"), std::string::npos) << err.str();
    // None of the refused calls left anything behind.
    EXPECT_TRUE(store->Settings().value().empty());
}

TEST_P(Operator, PushSendStoresAMessageForTheDevicesWithTokens) {
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "Phone"));
    const std::int64_t device = store->FindDevice("phone-0001").row.id;
    // A message goes to devices that have a push token, so the token must be set before sending.
    ASSERT_TRUE(store->SetPushToken(device, "token"));
    ASSERT_EQ(commands.PushSend(*store, "ops", "Winter designs are in"), 0);
    // The store is new, so its first message gets number 1.
    EXPECT_EQ(out.str(), "message 1 from ops\n");
    // Taking the messages also removes them, which the last check relies on.
    const PushTake taken = store->TakePushMessages(device, "token");
    ASSERT_EQ(taken.messages.size(), 1u);
    EXPECT_EQ(taken.messages.front().sender, "ops");
    EXPECT_EQ(taken.messages.front().text, "Winter designs are in");

    EXPECT_EQ(commands.PushSend(*store, "ops", ""), 2);
    EXPECT_EQ(commands.PushSend(*store, "", "text"), 2);
    EXPECT_NE(err.str().find("push send:"), std::string::npos);
    // Empty for two reasons: the first message was already taken, and the two refused sends stored
    // nothing.
    EXPECT_TRUE(store->TakePushMessages(device, "token").messages.empty());
}

SEQUINS_FOR_EACH_STORE(Operator);

TEST(OperatorCrypto, EncryptAndDecryptReadCapturedTraffic) {
    std::ostringstream out;
    std::ostringstream err;
    OperatorCommands commands{out, err};
    // The flag chooses between the two kinds of text: true encrypts the device id as a header,
    // false encrypts the given text as a body for that device.
    ASSERT_EQ(commands.Encrypt(kHeaderKey, "phone-0001", true, ""), 0);
    // Drops the newline the command prints after the text, which is not part of the encrypted
    // value.
    const std::string header = out.str().substr(0, out.str().size() - 1);
    EXPECT_EQ(PayloadCodec(kHeaderKey).ReadDeviceId(header), "phone-0001");
    out.str("");
    // Without a device id the text is read as a header under the header key; with one, as below,
    // it is read as a body of that device.
    ASSERT_EQ(commands.Decrypt(kHeaderKey, std::nullopt, header), 0);
    EXPECT_EQ(out.str(), "{\"device_id\":\"phone-0001\"}\n");

    out.str("");
    ASSERT_EQ(commands.Encrypt(kHeaderKey, "phone-0001", false, R"({"ID":"0--a"})"), 0);
    const std::string body = out.str().substr(0, out.str().size() - 1);
    out.str("");
    ASSERT_EQ(commands.Decrypt(kHeaderKey, std::string("phone-0001"), body), 0);
    EXPECT_EQ(out.str(), "{\"ID\":\"0--a\"}\n");

    // A body opens only with the id it was sealed for. This and the two failures below return 1,
    // where refused operator input elsewhere returns 2.
    EXPECT_EQ(commands.Decrypt(kHeaderKey, std::string("another-device"), body), 1);
    EXPECT_EQ(commands.Decrypt(kHeaderKey, std::nullopt, "not base64!"), 1);
    EXPECT_EQ(commands.Encrypt(kHeaderKey, "abc", false, "x"), 1);
}

}  // namespace
