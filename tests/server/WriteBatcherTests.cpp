// Writes that share a transaction stay independent: a failing one changes nothing and takes
// none of the others with it, whatever the number of threads writing at once.
#include "ServerHarness.h"

#include "server/storage/SqliteConnection.h"
#include "server/storage/WriteBatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class Batcher : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = SqliteConnection::Open(path);
        ASSERT_TRUE(db);
        // UNIQUE gives the tests a write that fails on demand: inserting a value that is already
        // there.
        ASSERT_TRUE(db->exec("CREATE TABLE t (x INTEGER NOT NULL UNIQUE)"));
        batcher = std::make_unique<WriteBatcher>(std::move(db));
    }
    ~Batcher() override {
        batcher.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The result of the lambda is the result of the write: false when the statement cannot be
    // prepared or the value is a duplicate.
    bool Insert(std::int64_t x) {
        return batcher->Run([x](SqliteConnection& db) {
            auto q = db.query("INSERT INTO t (x) VALUES (?1)");
            return q && q->bind(1, x).run();
        });
    }
    // Counts through a connection of its own, which sees committed rows and nothing of an open
    // transaction. A failed query gives -1, which no real count can equal.
    std::int64_t Count() {
        auto db = SqliteConnection::Open(path);
        auto q = db->query("SELECT COUNT(*) FROM t");
        return q && q->next() ? q->integer(0) : -1;
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::string path = (folder / "batch.sqlite").string();
    std::unique_ptr<WriteBatcher> batcher;
};

TEST_F(Batcher, ConcurrentWritesAreAllKeptAndDuplicatesRefusedAlone) {
    constexpr int kThreads = 16;
    constexpr int kEach = 200;
    std::atomic<int> refused{0};
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Every fourth value is shared by all threads: exactly one of them may insert it.
                const std::int64_t x = i % 4 == 0 ? i : (t + 1) * 100000 + i;
                (Insert(x) ? accepted : refused)++;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    // Of each thread's 200 values 50 are shared. Accepted are 16 * 150 + 50 = 2450 and refused 15
    // * 50 = 750, together the 3200 attempts. Unshared values start at 100001 and differ between
    // threads, so they cannot collide.
    const int shared = kEach / 4;
    EXPECT_EQ(accepted.load(), kThreads * (kEach - shared) + shared);
    EXPECT_EQ(refused.load(), (kThreads - 1) * shared);
    EXPECT_EQ(Count(), accepted.load());
}

TEST_F(Batcher, AMultiStatementWriteThatFailsLeavesNothingBehind) {
    ASSERT_TRUE(Insert(7));
    const bool ok = batcher->Run([](SqliteConnection& db) {
        return WriteBatcher::Atomically(db, [&db] {
            // 1 and 2 go in before 7 meets the row inserted above, so there is something to undo
            // when the write fails.
            for (std::int64_t x : {1, 2, 7}) {
                auto q = db.query("INSERT INTO t (x) VALUES (?1)");
                if (!q || !q->bind(1, x).run()) return false;
            }
            return true;
        });
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Count(), 1);
    // 1 can be inserted now only if the failed write really took its own 1 back.
    EXPECT_TRUE(Insert(1));
    EXPECT_EQ(Count(), 2);
}

}  // namespace
