// What only the PostgreSQL store has to show: its schema steps under several starting servers,
// a database server that goes away and comes back, messages without passwords, and the move of
// an SQLite file into it.
#include "ServerHarness.h"
#include "StoreKind.h"

#include "server/storage/PgSchema.h"
#include "server/storage/PostgresStore.h"
#include "server/storage/ServerStore.h"
#include "server/storage/SqliteStore.h"
#include "server/storage/StoreMigration.h"
#include "tests/support/PostgresCluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <thread>

using testing_support::PostgresCluster;

namespace {

// One value of a statement run straight on the database.
std::string Scalar(const std::string& uri, const char* sql) {
    PGconn* db = PQconnectdb(uri.c_str());
    PGresult* result = PQexec(db, sql);
    std::string value = "<error>";
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) value = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(db);
    return value;
}

// The log lines written while it lives.
class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>(
            "capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(lines_)));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return lines_.str(); }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::ostringstream lines_;
};

class PostgresStoreTest : public ::testing::Test {
protected:
    ~PostgresStoreTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::string uri = FreshDatabase(StoreKind::Postgres, folder);
};

TEST_F(PostgresStoreTest, ServersStartingTogetherApplyEachStepOnce) {
    std::vector<std::unique_ptr<ServerStore>> stores(4);
    std::vector<std::thread> starts;
    for (auto& store : stores) starts.emplace_back([&] { store = ServerStore::Open(uri); });
    for (std::thread& start : starts) start.join();
    for (const auto& store : stores) EXPECT_TRUE(store);
    EXPECT_EQ(Scalar(uri, "SELECT version FROM schema_version"), std::to_string(PgSchema::LatestVersion()));
    EXPECT_EQ(Scalar(uri, "SELECT count(*) FROM schema_version"), "1");
}

TEST_F(PostgresStoreTest, ADatabaseOfANewerServerIsRefusedAndLeftAlone) {
    ASSERT_TRUE(ServerStore::Open(uri));
    Scalar(uri, "UPDATE schema_version SET version = 99 RETURNING version");
    EXPECT_FALSE(ServerStore::Open(uri));
    EXPECT_EQ(Scalar(uri, "SELECT version FROM schema_version"), "99");
}

TEST_F(PostgresStoreTest, AServerThatCannotBeReachedIsReportedWithoutThePassword) {
    LogCapture log;
    // Port 1 on loopback: nothing listens there.
    EXPECT_FALSE(ServerStore::Open("postgresql://sequins:hunter2@127.0.0.1:1/sequins?connect_timeout=5"));
    EXPECT_NE(log.text().find("cannot connect"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("hunter2"), std::string::npos) << log.text();
}

TEST(PostgresOutage, CallsFailWhileTheDatabaseIsAwayAndWorkAgainWhenItIsBack) {
    std::string error;
    auto cluster = PostgresCluster::Start(error);
    ASSERT_TRUE(cluster) << error;
    const std::string uri = cluster->CreateDatabase();
    auto store = ServerStore::Open(uri);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "Phone"));
    const std::int64_t device = store->FindDevice("phone-0001").row.id;
    ASSERT_EQ(store->SaveDesign(device, "0--a", "before"), SaveOutcome::Saved);

    ASSERT_TRUE(cluster->Stop());
    EXPECT_EQ(store->SaveDesign(device, "1--b", "away"), SaveOutcome::Failed);
    EXPECT_FALSE(store->Designs(device));
    EXPECT_FALSE(store->RegisterDevice("phone-0002", "Phone"));
    EXPECT_EQ(store->FindDevice("phone-0002").outcome, DeviceLookup::Outcome::Failed);
    EXPECT_FALSE(store->Settings());

    ASSERT_TRUE(cluster->Resume());
    EXPECT_EQ(store->SaveDesign(device, "2--c", "after"), SaveOutcome::Saved);
    const auto designs = store->Designs(device);
    ASSERT_TRUE(designs);
    ASSERT_EQ(designs->size(), 2u);
    EXPECT_EQ((*designs)[0].body, "before");
    EXPECT_EQ((*designs)[1].body, "after");
    EXPECT_TRUE(store->RegisterDevice("phone-0002", "Phone"));
}

class StoreMigrationTest : public PostgresStoreTest {
protected:
    // A file with rows in every table, ids with a gap.
    void FillFile() {
        auto file = SqliteStore::Open(filePath);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->RegisterDevice("phone-0001", "One"));
        ASSERT_TRUE(file->RegisterDevice("phone-0002", "Two"));
        first = file->FindDevice("phone-0001").row.id;
        second = file->FindDevice("phone-0002").row.id;
        ASSERT_EQ(file->SaveDesign(first, "0--a", "a"), SaveOutcome::Saved);
        ASSERT_EQ(file->SaveDesign(first, "1--gone", "x"), SaveOutcome::Saved);
        ASSERT_EQ(file->SaveDesign(second, "0--b", "b"), SaveOutcome::Saved);
        ASSERT_TRUE(file->DeleteDesign(first, "1--gone"));
        ASSERT_TRUE(file->AddPlays(StatsKind::All, {{"a", "2.0", 3, 30}}));
        ASSERT_TRUE(file->AddPlays(StatsKind::Featured, {{"a", "2.0", 1, 5}}));
        ASSERT_TRUE(file->AddRating(second, 4, "nice", "2.0"));
        ASSERT_TRUE(file->SetFeatured({"b", "a"}));
        ASSERT_TRUE(file->SetSetting({"googleplay_has_banner", "true"}));
        ASSERT_TRUE(file->SetPushToken(second, "token-2"));
        ASSERT_TRUE(file->AddPushMessage("ops", "taken"));
        ASSERT_EQ(file->TakePushMessages(second, "token-2").messages.size(), 1u);
        ASSERT_TRUE(file->AddPushMessage("ops", "waiting"));
        fileDesigns = file->Designs(first).value();
    }

    std::string filePath = (folder / "old.sqlite").string();
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::vector<DesignRow> fileDesigns;
};

TEST_F(StoreMigrationTest, EveryRowMovesWithItsIdsAndNewRowsFollowThem) {
    FillFile();
    std::string error;
    const auto counts = StoreMigration::Copy(filePath, uri, error);
    ASSERT_TRUE(counts) << error;
    for (const StoreMigration::TableCount& count : *counts) EXPECT_EQ(count.source, count.target) << count.table;
    ASSERT_EQ(counts->size(), 8u);
    EXPECT_EQ((*counts)[0].target, 2);  // devices
    EXPECT_EQ((*counts)[1].target, 2);  // designs

    auto store = ServerStore::Open(uri);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindDevice("phone-0001").row.id, first);
    EXPECT_EQ(store->Designs(first).value()[0].recordId, fileDesigns[0].recordId);
    EXPECT_EQ(store->PlayTotals().value().size(), 2u);
    EXPECT_EQ(store->Ratings().value().at(0).msg, "nice");
    EXPECT_EQ(store->Featured().value(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(store->Settings().value(), (std::vector<SettingRow>{{"googleplay_has_banner", "true"}}));
    // The device keeps its token and what it took: only the waiting message is handed out.
    const PushTake taken = store->TakePushMessages(second, "token-2");
    ASSERT_EQ(taken.messages.size(), 1u);
    EXPECT_EQ(taken.messages[0].text, "waiting");

    // Identifiers given after the move do not collide with the copied ones.
    ASSERT_TRUE(store->RegisterDevice("phone-0003", "Three"));
    EXPECT_GT(store->FindDevice("phone-0003").row.id, second);
    ASSERT_EQ(store->SaveDesign(second, "1--c", "c"), SaveOutcome::Saved);
    EXPECT_GT(store->AddPushMessage("ops", "after the move").value(), taken.messages[0].id);
}

TEST_F(StoreMigrationTest, ATargetWithDataIsRefusedAndNothingIsCopied) {
    FillFile();
    {
        auto target = ServerStore::Open(uri);
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->RegisterDevice("phone-9999", "Already here"));
    }
    std::string error;
    EXPECT_FALSE(StoreMigration::Copy(filePath, uri, error));
    EXPECT_NE(error.find("devices"), std::string::npos) << error;
    EXPECT_EQ(Scalar(uri, "SELECT count(*) FROM devices"), "1");
    EXPECT_EQ(Scalar(uri, "SELECT count(*) FROM own_designs"), "0");
}

TEST_F(StoreMigrationTest, AMissingFileIsRefusedBeforeAnythingIsCreated) {
    std::string error;
    EXPECT_FALSE(StoreMigration::Copy(filePath, uri, error));
    EXPECT_FALSE(std::filesystem::exists(filePath));
}

}  // namespace
