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

// Each member is built from the one above it, so the declaration order must stay as it is.
class DeviceInfoTest : public ::testing::Test {
protected:
    TempFolder folder;
    Paths paths{folder.path()};
    DeviceInfo device{paths};
};

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceAndKeptAcrossRuns) {
    const std::string first = device.UniqueIdentifier();
    // A generated identifier is 32 lowercase hexadecimal digits.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Stored whole under its name; the file it was written into first is gone.
    EXPECT_EQ(TempFolder::Read(folder / "device_id"), first + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "device_id.tmp"));
    EXPECT_EQ(DeviceInfo(paths).UniqueIdentifier(), first);  // as a new run of the app

    // A different data folder stands for another installation: it must get its own identifier
    // without disturbing the first.
    TempFolder other;
    const Paths otherPaths(other.path());
    EXPECT_NE(DeviceInfo(otherPaths).UniqueIdentifier(), first);
    EXPECT_EQ(device.UniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, AStoredIdentifierIsReadAndAnUnusableOneReplaced) {
    folder.Write("device_id", "installation-7\n");
    EXPECT_EQ(device.UniqueIdentifier(), "installation-7");

    // Two characters are too few to be accepted, unlike "installation-7", which is kept although
    // it is not in the generated form.
    folder.Write("device_id", "ab");
    LogCapture log;
    // A fresh DeviceInfo is needed, since the earlier one has already answered with the previous
    // identifier. The capture is set up just before, so that it catches the warning.
    const std::string replaced = DeviceInfo(paths).UniqueIdentifier();
    EXPECT_TRUE(log.Warned("no usable identifier"));
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(TempFolder::Read(folder / "device_id"), replaced + "\n");
}

TEST_F(DeviceInfoTest, SetValuesWin) {
    device.SetUniqueIdentifier("fixed-id");
    device.SetName("Test Phone");
    EXPECT_EQ(device.UniqueIdentifier(), "fixed-id");
    EXPECT_EQ(device.Name(), "Test Phone");
    // An identifier set by hand is not written to the data folder, so it cannot replace the stored
    // one for later runs.
    EXPECT_FALSE(std::filesystem::exists(folder / "device_id"));
}

}  // namespace
