// What one device may keep: a design over its size, or a device over its number of designs or
// its bytes, is refused with HTTP 413 and nothing of it is stored; replacing a design counts
// it once; other devices are not affected.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPhone = "phone-0001-abcd";
constexpr const char* kOther = "other-0002-wxyz";

SequinJson Design(const std::string& id, std::size_t nameLength = 4) {
    SequinJson design;
    design.ID = id;
    design.Name = std::string(nameLength, 'n');
    return design;
}

class ServerLimits : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        ASSERT_EQ(phone.Register().status(), 200);
        ASSERT_EQ(other.Register().status(), 200);
    }

    ServerHarness server{GetParam(), [](ServerConfig& c) {
        c.storeLimits.designBytes = 2000;
        c.storeLimits.designsPerDevice = 3;
        c.storeLimits.bytesPerDevice = 3000;
    }};
    DeviceClient phone{server.port(), kPhone};
    DeviceClient other{server.port(), kOther};
};

TEST_P(ServerLimits, ADesignOverItsSizeIsRefusedWith413) {
    EXPECT_EQ(phone.Submit(Design("0--big", 2100)).http, 413);
    EXPECT_TRUE(phone.Own().value().empty());
    EXPECT_EQ(phone.Submit(Design("0--big", 1500)).status(), 200);
}

TEST_P(ServerLimits, ADeviceOverItsNumberOfDesignsIsRefusedWith413) {
    for (const char* id : {"0--a", "1--b", "2--c"}) ASSERT_EQ(phone.Submit(Design(id)).status(), 200) << id;
    EXPECT_EQ(phone.Submit(Design("3--d")).http, 413);
    // A resubmission replaces a design and is not one more.
    EXPECT_EQ(phone.Submit(Design("1--b", 10)).status(), 200);
    EXPECT_EQ(phone.Own().value().size(), 3u);
    EXPECT_EQ(other.Submit(Design("3--d")).status(), 200);
    // A deletion makes room again.
    ASSERT_EQ(phone.Delete("0--a").status(), 200);
    EXPECT_EQ(phone.Submit(Design("3--d")).status(), 200);
}

TEST_P(ServerLimits, ADeviceOverItsBytesIsRefusedWith413) {
    ASSERT_EQ(phone.Submit(Design("0--a", 1200)).status(), 200);
    EXPECT_EQ(phone.Submit(Design("1--b", 1600)).http, 413);
    const auto own = phone.Own().value();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().ID, "0--a");
    // The design being replaced does not count against its own replacement.
    EXPECT_EQ(phone.Submit(Design("0--a", 1600)).status(), 200);
    EXPECT_EQ(other.Submit(Design("1--b", 1600)).status(), 200);
}

SEQUINS_FOR_EACH_STORE(ServerLimits);

}  // namespace
