// Statistics and ratings sent by the app accumulate on the server.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// The text the app sends for an empty holder.
constexpr const char* kPlaceholder = R"([{"identifier": "fruitsslime-WaterMelon", "used_count": "0"}])";

using Key = std::tuple<StatsKind, std::string, std::string>;

// Reads the play totals into a map of (used count, time spent). A failed read fails the test but
// still returns, as an empty map.
std::map<Key, std::pair<std::int64_t, std::int64_t>> Totals(ServerStore& store) {
    std::map<Key, std::pair<std::int64_t, std::int64_t>> totals;
    const auto stored = store.PlayTotals();
    EXPECT_TRUE(stored);
    // A second row with the same key would replace the first, not add to it, so the sums checked
    // below are the store's own.
    for (const PlayTotal& t : stored.value_or(std::vector<PlayTotal>{}))
        totals[{t.kind, t.count.identifier, t.count.appVersion}] = {t.count.usedCount, t.count.timeSpent};
    return totals;
}

// Runs against the store kind given as the parameter. A failed registration in SetUp keeps the
// test body from running.
class ServerReports : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { ASSERT_EQ(phone.Register().status(), 200); }

    // Must stay above `phone`, whose initializer asks for the port; members are built in this
    // order and destroyed in reverse.
    ServerHarness server{GetParam()};
    DeviceClient phone{server.port(), "phone-0001-abcd"};
};

// Star 2.0 is sent twice to the plain path, as 1 play of 10 and 1 of 7, and must total (2, 17).
// Star 2.1 keeps a row of its own.
TEST_P(ServerReports, PlaysAccumulatePerIdentifierAndVersion) {
    const std::string first =
        R"([{"identifier":"trend-Star","used_count":1,"time_spent":10,"app_version":"2.0"},)"
        R"({"identifier":"trend-Moon","used_count":1,"time_spent":4,"app_version":"2.0"}])";
    const std::string second =
        R"([{"identifier":"trend-Star","used_count":1,"time_spent":7,"app_version":"2.0"},)"
        R"({"identifier":"trend-Star","used_count":1,"time_spent":5,"app_version":"2.1"}])";
    ASSERT_EQ(phone.Raw("api/v1/stats", first).status(), 200);
    ASSERT_EQ(phone.Raw("api/v1/stats", second).status(), 200);
    // The same body on the featured path counts under its own kind and leaves the plain totals as
    // they were.
    ASSERT_EQ(phone.Raw("api/v1/stats/featured", first).status(), 200);

    const auto totals = Totals(server.store());
    using P = std::pair<std::int64_t, std::int64_t>;
    // Three rows of kind All (Star 2.0, Star 2.1, Moon 2.0) and two of kind Featured.
    EXPECT_EQ(totals.size(), 5u);
    EXPECT_EQ(totals.at({StatsKind::All, "trend-Star", "2.0"}), P(2, 17));
    EXPECT_EQ(totals.at({StatsKind::All, "trend-Star", "2.1"}), P(1, 5));
    EXPECT_EQ(totals.at({StatsKind::All, "trend-Moon", "2.0"}), P(1, 4));
    EXPECT_EQ(totals.at({StatsKind::Featured, "trend-Star", "2.0"}), P(1, 10));
    EXPECT_EQ(totals.at({StatsKind::Featured, "trend-Moon", "2.0"}), P(1, 4));
}

TEST_P(ServerReports, ThePlaceholderArrayIsAcceptedAndCountsNothing) {
    for (const std::string path : {"api/v1/stats", "api/v1/stats/featured"}) {
        const Reply reply = phone.Raw(path, kPlaceholder);
        // The HTTP code and the status inside the reply are separate values, and both must be 200.
        EXPECT_EQ(reply.http, 200) << path;
        EXPECT_EQ(reply.status(), 200) << path;
    }
    EXPECT_TRUE(Totals(server.store()).empty());
}

TEST_P(ServerReports, RatingsAreStoredWithTheirComment) {
    // The comment holds SQL text and must come back unchanged, as plain data.
    ASSERT_EQ(phone.Raw("api/v1/feed/submit", R"({"rating":3,"msg":"Nice; DROP TABLE ratings","rating_group":"2.0"})")
                  .status(),
              200);
    ASSERT_EQ(phone.Raw("api/v1/feed/submit", R"({"rating":1,"msg":"","rating_group":"2.0"})").status(), 200);
    const auto ratings = server.store().Ratings();
    ASSERT_TRUE(ratings);
    ASSERT_EQ(ratings->size(), 2u);
    // Relies on ratings being returned in the order they were sent.
    EXPECT_EQ((*ratings)[0].rating, 3);
    EXPECT_EQ((*ratings)[0].msg, "Nice; DROP TABLE ratings");
    EXPECT_EQ((*ratings)[0].ratingGroup, "2.0");
    EXPECT_EQ((*ratings)[1].rating, 1);
}

SEQUINS_FOR_EACH_STORE(ServerReports);

}  // namespace
