// The write-ahead log under steady writes and reads: readers always on some snapshot keep the
// passive checkpoints from reaching the log's end, so without a full checkpoint the log grows
// with every write and never shrinks. The file only gets smaller when it is truncated.
// How far it passes the limit under load is not fixed: a truncation finds the checkpoint taken
// while the background passive checkpoint runs, and commits go on until the next one gets it.
#include "ServerHarness.h"

#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kWalLimit = 512 * 1024;

std::uintmax_t WalSize(const std::string& db) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(db + "-wal", missing);
    return missing ? 0 : size;
}

TEST(ServerWal, TheLogShrinksBackUnderLoadAndAfterIt) {
    const auto folder = ServerHarness::MakeFolder();
    const std::string db = (folder / "server.sqlite").string();
    StoreLimits limits;
    limits.walBytes = kWalLimit;
    limits.designsPerDevice = 1000000;
    limits.bytesPerDevice = std::size_t(1) << 40;
    {
        auto store = ServerStore::Open(db, limits);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->RegisterDevice("phone-0001-abcd", "Phone"));
        const std::int64_t device = store->FindDevice("phone-0001-abcd").row.id;
        std::atomic<bool> running{true};
        std::atomic<std::uint64_t> written{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < 4; ++w) {
            threads.emplace_back([&, w] {
                for (int i = 0; running; ++i) {
                    const std::string id = std::to_string(w) + "-" + std::to_string(i % 500);
                    if (store->SaveDesign(device, id, std::string(2000, 'a' + w)) == SaveOutcome::Saved) written += 2000;
                }
            });
        }
        // Short reads, always one under way: each holds a snapshot of the log.
        for (int r = 0; r < 4; ++r) {
            threads.emplace_back([&] {
                while (running) store->Ratings();
            });
        }
        // Until the load has written far more than the limit and the log was seen shrinking a
        // few times (the time is a bound, not a measure).
        constexpr int kShrinks = 3;
        int shrinks = 0;
        std::uintmax_t previous = 0;
        std::uintmax_t largest = 0;
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while ((written < 8 * kWalLimit || shrinks < kShrinks) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(20ms);
            const std::uintmax_t size = WalSize(db);
            if (size < previous) ++shrinks;
            previous = size;
            largest = std::max(largest, size);
        }
        running = false;
        for (std::thread& t : threads) t.join();
        ASSERT_GE(written.load(), 8 * kWalLimit);
        EXPECT_GE(shrinks, kShrinks) << "largest log " << largest << " bytes";
        // Once the load is over the next commit truncates it; one that meets the background
        // checkpoint leaves it to the commit after.
        std::uintmax_t after = WalSize(db);
        for (int i = 0; i < 20 && after > kWalLimit; ++i) {
            std::this_thread::sleep_for(50ms);
            ASSERT_EQ(store->SaveDesign(device, "after-" + std::to_string(i), std::string(2000, 'z')),
                      SaveOutcome::Saved);
            after = WalSize(db);
        }
        EXPECT_LE(after, kWalLimit) << "largest log " << largest << " bytes";
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
