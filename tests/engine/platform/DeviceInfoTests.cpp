// Device identity kept in the data directory.
#include "engine/platform/DeviceInfo.h"

#include "engine/platform/Paths.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::DeviceInfo;
using engine::Paths;
using platform_tests::LogCapture;
using platform_tests::TempFolder;

class DeviceInfoTest : public ::testing::Test {
protected:
    DeviceInfoTest() {
        Paths::SetDataDir(folder.path());
        DeviceInfo::Reset();
    }
    ~DeviceInfoTest() override {
        Paths::SetDataDir({});
        DeviceInfo::Reset();
    }

    TempFolder folder;
};

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceAndKeptAcrossRuns) {
    const std::string first = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    DeviceInfo::Reset();  // as a new run of the app
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);

    TempFolder other;
    Paths::SetDataDir(other.path());
    DeviceInfo::Reset();
    EXPECT_NE(DeviceInfo::UniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, AStoredIdentifierIsReadAndAnUnusableOneReplaced) {
    folder.Write("device_id", "installation-7\n");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "installation-7");

    folder.Write("device_id", "ab");
    DeviceInfo::Reset();
    LogCapture log;
    const std::string replaced = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(log.Warned("no usable identifier"));
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(TempFolder::Read(folder / "device_id"), replaced + "\n");
}

TEST_F(DeviceInfoTest, SetValuesWin) {
    DeviceInfo::SetUniqueIdentifier("fixed-id");
    DeviceInfo::SetName("Test Phone");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "fixed-id");
    EXPECT_EQ(DeviceInfo::Name(), "Test Phone");
    EXPECT_FALSE(std::filesystem::exists(folder / "device_id"));
}

}  // namespace
