// What every store promises the endpoints, run against an SQLite file and a PostgreSQL database
// alike: devices, own designs and their limits, statistics, ratings, the featured list and the
// remote settings.
#include "ServerHarness.h"
#include "StoreKind.h"

#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Each test gets a fixture of its own, so it starts on an empty database. The members below
// initialise in the order they are declared: the folder first, then the database setting, which
// may lie inside it, then the limits, and last the store, which needs both. Moving one of them up
// would hand it a member not yet built.
class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    ~StoreContract() override {
        // The store closes before its folder goes, because an SQLite store keeps its file there.
        // Left to the member destructors, the store would close after the removal.
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Registers the device and returns the row id that designs, ratings and push calls take
    // instead of the textual device id. It uses EXPECT because ASSERT needs a function returning
    // void, so a failed lookup is reported but the test goes on.
    std::int64_t Registered(const std::string& deviceId) {
        EXPECT_TRUE(store->RegisterDevice(deviceId, "Phone"));
        const DeviceLookup found = store->FindDevice(deviceId);
        EXPECT_EQ(found.outcome, DeviceLookup::Outcome::Found);
        return found.row.id;
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::string database = FreshDatabase(GetParam(), folder);
    // Small enough for a test to reach each limit with a few short bodies. The byte total is less
    // than three designs of full size, so the count and the total can be hit separately.
    StoreLimits limits = [] {
        StoreLimits l;
        l.designBytes = 100;
        l.designsPerDevice = 3;
        l.bytesPerDevice = 200;
        return l;
    }();
    // A failed open leaves this null, and an initialiser cannot end the test, hence the
    // ASSERT_TRUE(store) at the start of the tests.
    std::unique_ptr<ServerStore> store = ServerStore::Open(database, limits);
};

TEST_P(StoreContract, AnUnknownDeviceIsUnknownUntilItRegisters) {
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindDevice("phone-0001").outcome, DeviceLookup::Outcome::Unknown);
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "First"));
    const DeviceLookup found = store->FindDevice("phone-0001");
    ASSERT_EQ(found.outcome, DeviceLookup::Outcome::Found);
    EXPECT_EQ(found.row.name, "First");
    // One registration sets both times to the same value, and the lookups around it must not show
    // a later last-seen time.
    EXPECT_EQ(found.row.firstSeen, found.row.lastSeen);
    EXPECT_EQ(store->FindDevice("phone-0002").outcome, DeviceLookup::Outcome::Unknown);
}

TEST_P(StoreContract, RegisteringAgainRenamesAndKeepsTheRecord) {
    ASSERT_TRUE(store);
    const std::int64_t id = Registered("phone-0001");
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "Renamed"));
    const DeviceLookup found = store->FindDevice("phone-0001");
    // The row id must survive a second registration, since a device's designs and push token are
    // reached through it.
    EXPECT_EQ(found.row.id, id);
    EXPECT_EQ(found.row.name, "Renamed");
}

TEST_P(StoreContract, ResubmittingADesignKeepsItsRecordAndReplacesItsBody) {
    ASSERT_TRUE(store);
    const std::int64_t device = Registered("phone-0001");
    ASSERT_EQ(store->SaveDesign(device, "0--a", "first"), SaveOutcome::Saved);
    ASSERT_EQ(store->SaveDesign(device, "1--b", "other"), SaveOutcome::Saved);
    const auto before = store->Designs(device).value();
    ASSERT_EQ(store->SaveDesign(device, "0--a", "second"), SaveOutcome::Saved);
    const auto after = store->Designs(device).value();
    ASSERT_EQ(after.size(), 2u);
    // The resent design keeps its place as well as its record: it was written last, yet it still
    // comes before "1--b".
    EXPECT_EQ(after[0].recordId, before[0].recordId);
    EXPECT_EQ(after[0].body, "second");
    EXPECT_EQ(after[1].body, "other");
}

TEST_P(StoreContract, ADeviceDeletesOnlyItsOwnDesigns) {
    ASSERT_TRUE(store);
    const std::int64_t mine = Registered("phone-0001");
    const std::int64_t theirs = Registered("phone-0002");
    // Both devices use the same design id on purpose: a delete that matched on the id alone would
    // remove both rows.
    ASSERT_EQ(store->SaveDesign(mine, "0--a", "mine"), SaveOutcome::Saved);
    ASSERT_EQ(store->SaveDesign(theirs, "0--a", "theirs"), SaveOutcome::Saved);
    EXPECT_TRUE(store->DeleteDesign(theirs, "0--a"));
    // Deleting something that is not there counts as success, so a delete can be repeated without
    // an error.
    EXPECT_TRUE(store->DeleteDesign(theirs, "never-there"));
    ASSERT_EQ(store->Designs(mine).value().size(), 1u);
    EXPECT_EQ(store->Designs(mine).value()[0].body, "mine");
    EXPECT_TRUE(store->Designs(theirs).value().empty());
}

// One row of the limit table: the earlier designs are saved first and must all be accepted, then
// the next one is tried and must give the outcome.
struct LimitCase {
    const char* name;
    std::vector<std::pair<const char*, std::size_t>> earlier;  // design id, body size
    std::pair<const char*, std::size_t> next;
    SaveOutcome outcome;
};

// A resubmission is weighed with its old body taken out. With a and b at 100 bytes each, a new a
// of 99 makes 200 - 100 + 99 = 199 and fits; adding it on top would give 299 and refuse it. In the
// case just over the total, 100 + 90 + 11 = 201 is one byte too many.
TEST_P(StoreContract, TheLimitsOfADeviceHoldAndAResubmissionCountsOnce) {
    // Limits: 100 bytes a design, 3 designs and 200 bytes a device.
    const LimitCase cases[] = {
        {"a design at its size", {}, {"a", 100}, SaveOutcome::Saved},
        {"a design over its size", {}, {"a", 101}, SaveOutcome::OverLimit},
        {"a fourth design", {{"a", 1}, {"b", 1}, {"c", 1}}, {"d", 1}, SaveOutcome::OverLimit},
        {"a third one resent", {{"a", 1}, {"b", 1}, {"c", 1}}, {"c", 2}, SaveOutcome::Saved},
        {"bytes at the device's total", {{"a", 100}}, {"b", 100}, SaveOutcome::Saved},
        {"bytes over the device's total", {{"a", 100}, {"b", 90}}, {"c", 11}, SaveOutcome::OverLimit},
        {"a big one replaced by a smaller", {{"a", 100}, {"b", 100}}, {"a", 99}, SaveOutcome::Saved},
    };
    ASSERT_TRUE(store);
    int deviceNumber = 0;
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, phone-1000 onwards, so that designs left by one case do not
        // count against the next.
        const std::int64_t device = Registered("phone-" + std::to_string(1000 + deviceNumber++));
        for (const auto& [id, size] : c.earlier)
            ASSERT_EQ(store->SaveDesign(device, id, std::string(size, 'x')), SaveOutcome::Saved);
        EXPECT_EQ(store->SaveDesign(device, c.next.first, std::string(c.next.second, 'y')), c.outcome);
        const auto designs = store->Designs(device).value();
        // Earlier bodies are filled with 'x' and the tried one with 'y', so finding a body of 'y'
        // proves that this very submission was stored. After a refusal none may be found.
        const bool stored = std::any_of(designs.begin(), designs.end(), [&](const DesignRow& row) {
            return row.body == std::string(c.next.second, 'y');
        });
        EXPECT_EQ(stored, c.outcome == SaveOutcome::Saved);
    }
}

// Eight threads send designs with different ids where three fit. Counting the stored designs and
// adding one has to be a single step: if two threads could both count two, both would save and the
// device would end up with four.
TEST_P(StoreContract, SubmissionsAtOnceCannotPassTheLimitTogether) {
    ASSERT_TRUE(store);
    const std::int64_t device = Registered("phone-0001");
    std::atomic<int> saved{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            if (store->SaveDesign(device, "design-" + std::to_string(t), "x") == SaveOutcome::Saved) ++saved;
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Exactly three, not at most three: a submission turned away while there was still room would
    // fail here too.
    EXPECT_EQ(saved.load(), 3);
    EXPECT_EQ(store->Designs(device).value().size(), 3u);
}

// Counts add up both within one call and across calls. For "a" 2.0 under All the uses are 2 + 3 +
// 1 = 6 and the seconds 20 + 30 + 1 = 51. The same identifier and version under Featured stays a
// separate total.
TEST_P(StoreContract, PlaysAddUpPerKindIdentifierAndVersion) {
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->AddPlays(StatsKind::All, {{"b", "2.0", 1, 10}, {"a", "2.0", 2, 20}, {"a", "2.0", 3, 30}}));
    ASSERT_TRUE(store->AddPlays(StatsKind::All, {{"a", "2.0", 1, 1}, {"a", "1.0", 1, 1}}));
    ASSERT_TRUE(store->AddPlays(StatsKind::Featured, {{"a", "2.0", 7, 70}}));
    const auto totals = store->PlayTotals().value();
    ASSERT_EQ(totals.size(), 4u);
    // Totals are compared by position, so their order is checked too: by kind, then identifier,
    // then version, whatever order the plays arrived in.
    const auto expect = [&](std::size_t i, StatsKind kind, const char* id, const char* version, std::int64_t used,
                            std::int64_t seconds) {
        SCOPED_TRACE(i);
        EXPECT_EQ(totals[i].kind, kind);
        EXPECT_EQ(totals[i].count.identifier, id);
        EXPECT_EQ(totals[i].count.appVersion, version);
        EXPECT_EQ(totals[i].count.usedCount, used);
        EXPECT_EQ(totals[i].count.timeSpent, seconds);
    };
    expect(0, StatsKind::All, "a", "1.0", 1, 1);
    expect(1, StatsKind::All, "a", "2.0", 6, 51);
    expect(2, StatsKind::All, "b", "2.0", 1, 10);
    expect(3, StatsKind::Featured, "a", "2.0", 7, 70);
}

TEST_P(StoreContract, RatingsComeBackInTheOrderTheyCame) {
    ASSERT_TRUE(store);
    const std::int64_t device = Registered("phone-0001");
    // The tab and both kinds of quote must come back unchanged, and the next rating shows that an
    // empty message is accepted.
    ASSERT_TRUE(store->AddRating(device, 5, "lovely\tquote\" 'x'", "2.0"));
    ASSERT_TRUE(store->AddRating(device, 1, "", "1.0"));
    const auto ratings = store->Ratings().value();
    ASSERT_EQ(ratings.size(), 2u);
    EXPECT_EQ(ratings[0].rating, 5);
    EXPECT_EQ(ratings[0].msg, "lovely\tquote\" 'x'");
    EXPECT_EQ(ratings[1].ratingGroup, "1.0");
    EXPECT_LT(ratings[0].id, ratings[1].id);
}

TEST_P(StoreContract, TheFeaturedListIsReplacedWholeAndCleared) {
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Featured().value().empty());
    ASSERT_TRUE(store->SetFeatured({"c", "a", "b"}));
    ASSERT_TRUE(store->SetFeatured({"z", "y"}));
    // The new list comes back in the order given, "z" before "y", with nothing left of the three
    // earlier entries.
    EXPECT_EQ(store->Featured().value(), (std::vector<std::string>{"z", "y"}));
    // An empty list is a valid value that clears the featured designs, not an error.
    ASSERT_TRUE(store->SetFeatured({}));
    EXPECT_TRUE(store->Featured().value().empty());
}

TEST_P(StoreContract, SettingsAreSeededOnceAndThenSetOneByOne) {
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SeedSettings({{"b_timer", "10"}, {"a_banner", "false"}}));
    // A later start with other configured values leaves the stored ones alone.
    ASSERT_TRUE(store->SeedSettings({{"a_banner", "true"}, {"c_type", "\"video\""}}));
    ASSERT_TRUE(store->SetSetting({"a_banner", "true"}));
    ASSERT_TRUE(store->SetSetting({"C_upper", "\"x\""}));
    // The keys come back in byte order, where upper case precedes lower case, so "C_upper" stands
    // before "a_banner"; a language's own sorting could swap them. "c_type" is missing because a
    // second seeding adds no new keys either.
    EXPECT_EQ(store->Settings().value(),
              (std::vector<SettingRow>{{"C_upper", "\"x\""}, {"a_banner", "true"}, {"b_timer", "10"}}));
}

// Joins sender and text into one string per message, so a single comparison covers both fields,
// the order and the number of messages.
std::vector<std::string> Texts(const PushTake& taken) {
    std::vector<std::string> texts;
    for (const PushRow& row : taken.messages) texts.push_back(row.sender + ": " + row.text);
    return texts;
}

// A device's first token marks where its messages begin. Here a gets its token before "first" and
// b only before "second", so a receives two messages and b one, and neither sees the one sent
// before anyone had a token.
TEST_P(StoreContract, PushMessagesReachEachDeviceOnceFromItsFirstTokenOn) {
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->AddPushMessage("ops", "before anyone listened"));
    const std::int64_t a = Registered("phone-0001");
    const std::int64_t b = Registered("phone-0002");
    const std::int64_t c = Registered("phone-0003");
    ASSERT_TRUE(store->SetPushToken(a, "token-a"));
    ASSERT_TRUE(store->AddPushMessage("ops", "first"));
    ASSERT_TRUE(store->SetPushToken(b, "token-b"));
    ASSERT_TRUE(store->AddPushMessage("desk", "second"));

    const PushTake forA = store->TakePushMessages(a, "token-a");
    ASSERT_EQ(forA.outcome, PushTake::Outcome::Taken);
    EXPECT_EQ(Texts(forA), (std::vector<std::string>{"ops: first", "desk: second"}));
    const PushTake again = store->TakePushMessages(a, "token-a");
    // Having nothing new is still Taken with an empty list; UnknownToken is kept for a token that
    // does not belong to the device.
    EXPECT_EQ(again.outcome, PushTake::Outcome::Taken);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(Texts(store->TakePushMessages(b, "token-b")), (std::vector<std::string>{"desk: second"}));
    // Without a token, or with another device's, nothing is handed out.
    EXPECT_EQ(store->TakePushMessages(c, "").outcome, PushTake::Outcome::UnknownToken);
    EXPECT_EQ(store->TakePushMessages(c, "token-a").outcome, PushTake::Outcome::UnknownToken);

    // A new token keeps what the device had not taken yet; the old one is refused.
    ASSERT_TRUE(store->AddPushMessage("ops", "third"));
    ASSERT_TRUE(store->SetPushToken(a, "token-a2"));
    // The refused call must not use up the waiting message: the next line still expects "third"
    // under the new token.
    EXPECT_EQ(store->TakePushMessages(a, "token-a").outcome, PushTake::Outcome::UnknownToken);
    EXPECT_EQ(Texts(store->TakePushMessages(a, "token-a2")), (std::vector<std::string>{"ops: third"}));
}

TEST_P(StoreContract, PushMessagesAreHandedOutABatchAtATime) {
    ASSERT_TRUE(store);
    const std::int64_t a = Registered("phone-0001");
    ASSERT_TRUE(store->SetPushToken(a, "token-a"));
    // The loop runs to kPushBatch inclusive and so queues one message more than a batch holds,
    // which leaves exactly one for the second take.
    for (int i = 0; i <= ServerStore::kPushBatch; ++i) ASSERT_TRUE(store->AddPushMessage("ops", std::to_string(i)));
    const PushTake first = store->TakePushMessages(a, "token-a");
    ASSERT_EQ(first.messages.size(), static_cast<std::size_t>(ServerStore::kPushBatch));
    EXPECT_EQ(first.messages.front().text, "0");
    const PushTake rest = store->TakePushMessages(a, "token-a");
    ASSERT_EQ(rest.messages.size(), 1u);
    EXPECT_EQ(rest.messages.front().text, std::to_string(ServerStore::kPushBatch));
}

TEST_P(StoreContract, ReopeningKeepsEverything) {
    ASSERT_TRUE(store);
    const std::int64_t device = Registered("phone-0001");
    ASSERT_EQ(store->SaveDesign(device, "0--a", "body"), SaveOutcome::Saved);
    ASSERT_TRUE(store->SetFeatured({"a"}));
    ASSERT_TRUE(store->SetSetting({"k", "1"}));
    // The first store is closed before the second opens, so what is read below can come from the
    // database alone and not from memory.
    store.reset();
    store = ServerStore::Open(database, limits);
    ASSERT_TRUE(store);
    const DeviceLookup found = store->FindDevice("phone-0001");
    ASSERT_EQ(found.outcome, DeviceLookup::Outcome::Found);
    EXPECT_EQ(found.row.id, device);
    EXPECT_EQ(store->Designs(device).value().size(), 1u);
    EXPECT_EQ(store->Featured().value(), std::vector<std::string>{"a"});
    EXPECT_EQ(store->Settings().value(), (std::vector<SettingRow>{{"k", "1"}}));
}

TEST_P(StoreContract, TwoStoresOverOneDatabaseSeeEachOthersWrites) {
    ASSERT_TRUE(store);
    auto second = ServerStore::Open(database, limits);
    ASSERT_TRUE(second);
    // The second has looked the device up before it existed: that must not stick.
    EXPECT_EQ(second->FindDevice("phone-0001").outcome, DeviceLookup::Outcome::Unknown);
    const std::int64_t device = Registered("phone-0001");
    const DeviceLookup seen = second->FindDevice("phone-0001");
    ASSERT_EQ(seen.outcome, DeviceLookup::Outcome::Found);
    EXPECT_EQ(seen.row.id, device);
    // The second store writes for a device that the first one registered, so the row id must mean
    // the same to both.
    ASSERT_EQ(second->SaveDesign(device, "0--a", "body"), SaveOutcome::Saved);
    EXPECT_EQ(store->Designs(device).value().size(), 1u);
    ASSERT_TRUE(second->SetSetting({"k", "true"}));
    EXPECT_EQ(store->Settings().value(), (std::vector<SettingRow>{{"k", "true"}}));
}

// Without this line the TEST_P bodies above would not run at all.
SEQUINS_FOR_EACH_STORE(StoreContract);

}  // namespace
