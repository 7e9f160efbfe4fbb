// The services a world is made with: its components reach the parts of their own world, a part
// replaced later reaches them too, the world polls the HTTP client in use, and a world made
// without a part says which one it lacks.
#include "engine/services/ServiceSet.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct Reader : engine::Component {
    int Stored() const { return world().services().prefs().GetInt("n", -1); }
};

TEST(ServiceSet, EachWorldReadsTheServicesItWasMadeWith) {
    engine::ServiceSet first, second;
    engine::World a(first), b(second);
    const Reader& inA = a.CreateObject("Reader").AddComponent<Reader>();
    const Reader& inB = b.CreateObject("Reader").AddComponent<Reader>();
    first.prefs().SetInt("n", 1);
    EXPECT_EQ(inA.Stored(), 1);
    EXPECT_EQ(inB.Stored(), -1);

    engine::PlayerPrefs replacement{std::filesystem::path()};
    replacement.SetInt("n", 7);
    second.Use(replacement);  // after the world was made
    EXPECT_EQ(inB.Stored(), 7);
    EXPECT_EQ(inA.Stored(), 1);
}

TEST(ServiceSet, OpenedPreferencesReadWhatTheLastStoreSaved) {
    platform_tests::TempFolder folder;
    engine::ServiceSet services(folder.path());
    services.OpenPrefs().SetInt("saved", 1);
    ASSERT_TRUE(services.prefs().Save());
    services.prefs().SetInt("unsaved", 2);
    engine::PlayerPrefs& reopened = services.OpenPrefs();
    EXPECT_EQ(&services.prefs(), &reopened);
    EXPECT_EQ(reopened.File(), folder / engine::ServiceSet::kPrefsFile);
    EXPECT_EQ(reopened.GetInt("saved"), 1);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(ServiceSet, TheWorldPollsTheClientInUse) {
    testing_support::ScriptableServer server;
    server.Script("/page", {200, "hello"});
    engine::ServiceSet services;
    engine::HttpClient mine;
    services.Use(mine);
    engine::World world(services);
    const auto request = mine.Get(server.baseUrl() + "page");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < until) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "hello");
}

TEST(ServiceSetDeathTest, AWorldWithoutServicesNamesThePartItLacks) {
    engine::World bare;
    EXPECT_DEATH(bare.services().prefs(), "without its preferences");
    EXPECT_DEATH(bare.services().audio(), "without its audio device");
}

}  // namespace
