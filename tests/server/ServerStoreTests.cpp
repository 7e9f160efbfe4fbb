// The database file: created and migrated at start, in WAL mode, refused when it is newer than
// the server or not a database at all.
#include "ServerHarness.h"

#include "server/storage/Schema.h"
#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace {

// Gives each test a folder of its own. `folder` is declared before `path`, which is built from it.
class ServerStoreFile : public ::testing::Test {
protected:
    ~ServerStoreFile() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // One value of a statement run straight on the file.
    std::string Scalar(const char* sql) {
        // Opens a connection apart from the store's, so it reports what the file holds. A
        // statement that fails or yields no row gives "<error>".
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        std::string value = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The text belongs to the statement, so it is copied before this call; the statement must
        // go before the close, which SQLite refuses while one is open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::string path = (folder / "server.sqlite").string();
};

TEST_F(ServerStoreFile, ANewFileGetsTheLatestSchemaInWalMode) {
    // The store is a temporary, gone by the end of this statement, so the checks below read the
    // file after it.
    ASSERT_TRUE(ServerStore::Open(path));
    EXPECT_EQ(Scalar("SELECT version FROM schema_version"), std::to_string(Schema::LatestVersion()));
    // WAL mode is recorded in the file itself, which is why a new connection sees it.
    EXPECT_EQ(Scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(ServerStoreFile, ReopeningKeepsTheDataAndMigratesNothingTwice) {
    {
        // Lives in an inner block so that the first store is gone before the file is opened again.
        auto store = ServerStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->RegisterDevice("phone-0001", "Phone"));
        const DeviceLookup device = store->FindDevice("phone-0001");
        ASSERT_EQ(store->SaveDesign(device.row.id, "0--a", R"({"ID":"0--a"})"), SaveOutcome::Saved);
    }
    auto store = ServerStore::Open(path);
    ASSERT_TRUE(store);
    const DeviceLookup device = store->FindDevice("phone-0001");
    ASSERT_EQ(device.outcome, DeviceLookup::Outcome::Found);
    EXPECT_EQ(store->Designs(device.row.id).value().size(), 1u);
    // A second run of the migrations that added a version row would make this 2.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM schema_version"), "1");
}

TEST_F(ServerStoreFile, ADatabaseFromANewerServerIsRefusedAndLeftAlone) {
    ASSERT_TRUE(ServerStore::Open(path));
    // RETURNING makes the update yield a row, as Scalar expects. 99 stands for a version above the
    // latest one known here.
    Scalar("UPDATE schema_version SET version = 99 RETURNING version");
    EXPECT_FALSE(ServerStore::Open(path));
    // Still 99: the refused open did not write its own version over it.
    EXPECT_EQ(Scalar("SELECT version FROM schema_version"), "99");
}

TEST_F(ServerStoreFile, AFileThatIsNoDatabaseIsRefused) {
    // The temporary stream closes at the end of the statement, so all 4096 bytes are written
    // before the open.
    std::ofstream(path) << std::string(4096, 'x');
    EXPECT_FALSE(ServerStore::Open(path));
}

TEST_F(ServerStoreFile, ResubmittingADesignKeepsItsRecordAndReplacesItsBody) {
    auto store = ServerStore::Open(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->RegisterDevice("phone-0001", "Phone"));
    const std::int64_t device = store->FindDevice("phone-0001").row.id;
    ASSERT_EQ(store->SaveDesign(device, "0--a", "first"), SaveOutcome::Saved);
    // A second design shows that the resubmission touches one record only: the count stays 2 and
    // the first keeps its recordId.
    ASSERT_EQ(store->SaveDesign(device, "1--b", "other"), SaveOutcome::Saved);
    const auto before = store->Designs(device).value();
    ASSERT_EQ(store->SaveDesign(device, "0--a", "second"), SaveOutcome::Saved);
    const auto after = store->Designs(device).value();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].recordId, before[0].recordId);
    EXPECT_EQ(after[0].body, "second");
}

}  // namespace
