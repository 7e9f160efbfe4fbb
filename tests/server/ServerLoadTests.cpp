// Many devices at once: every submission is kept, each under its own device.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

constexpr int kDevices = 50;
constexpr int kSubmissions = 20;

// Adding 1000 gives each name four digits, so none is contained in another: device 1 is
// load-device-1001, while plain numbers would make load-device-1 match inside load-device-10 when
// the IDs are searched below.
std::string DeviceName(int device) { return "load-device-" + std::to_string(1000 + device); }

TEST(ServerLoad, FiftyDevicesSubmittingTwentyDesignsEachLoseNothing) {
    // Every device of the test comes from the one loopback address.
    ServerHarness server([](ServerConfig& c) { c.limits.perAddress = 2 * kDevices; });
    // Shared by the fifty threads; counts refused registrations and submissions alike.
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int d = 0; d < kDevices; ++d) {
        // `d` is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, d] {
            DeviceClient device(server.port(), DeviceName(d));
            if (device.Register().status() != 200) ++refused;
            for (int i = 0; i < kSubmissions; ++i) {
                SequinJson design;
                design.ID = std::to_string(i) + "--" + DeviceName(d);
                design.Name = "design " + std::to_string(i);
                if (device.Submit(design).status() != 200) ++refused;
            }
        });
    }
    // The threads use `server` and `refused` by reference, so they must end before the count is
    // read.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused.load(), 0);

    // Record ids must differ across devices too: 50 × 20 designs give 1000 entries, and one shared
    // id would leave fewer.
    std::set<std::string> recordIds;
    for (int d = 0; d < kDevices; ++d) {
        const auto own = DeviceClient(server.port(), DeviceName(d)).Own();
        ASSERT_TRUE(own) << DeviceName(d);
        ASSERT_EQ(own->size(), static_cast<size_t>(kSubmissions)) << DeviceName(d);
        for (const SequinJsonOwnResponse& design : *own) {
            EXPECT_NE(design.ID.find(DeviceName(d)), std::string::npos);
            recordIds.insert(design._id);
        }
    }
    EXPECT_EQ(recordIds.size(), static_cast<size_t>(kDevices * kSubmissions));
}

}  // namespace
