#pragma once
// Launches of the app as the program makes them: the scenes by name, the shipped configuration
// and assets, the server on loopback (a scriptable one), the local day fixed, and the stored
// preferences carried from one launch to the next as a device keeps them.
#include "app/core/SequinApp.h"
#include "app/scenes/AppScenes.h"
#include "app/scenes/SequinScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/services/ServiceSet.h"
#include "engine/ui/Button.h"
#include "tests/app/net/ApiTestSupport.h"
#include "tests/support/ScriptableServer.h"
#include "tests/support/TestWorld.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace startup_test {

inline constexpr const char* kVersion = "4.2.1";
inline constexpr const char* kRegistration = "/api/v1/devices/init";
inline constexpr const char* kStats = "/api/v1/stats";
inline constexpr const char* kRemoteSettings = "/api/v1/remote-settings";
inline constexpr const char* kOk = R"({"status":200})";

inline std::tm Day(int mday) {
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 5;
    day.tm_mday = mday;
    day.tm_hour = 12;
    return day;
}

class StartUpRig {
public:
    // Every call is answered as registered; the remote settings are `remoteSettings`, plain
    // JSON as the server serves them.
    StartUpRig() {
        server.SetHandler([this](const testing_support::ScriptableServer::Received& received) {
            if (received.path == kRemoteSettings)
                return testing_support::ScriptableServer::Reply{200, remoteSettings, false, "application/json"};
            return testing_support::ScriptableServer::Reply{200, net_tests::Sealed(kOk)};
        });
    }

    // A new run of the app on the stored preferences, opening `scene` at the end of its first
    // frame; `overrides` go to the configuration.
    void Launch(const std::string& scene = "SequinScene", std::vector<std::string> overrides = {}) {
        Carry();
        main = {};
        tw = std::make_unique<testing_support::TestWorld>();
        engine::ServiceSet& services = tw->services();
        services.device().SetUniqueIdentifier(net_tests::kTestDeviceId);
        services.device().SetVersion(version);
        services.device().SetLanguage(systemLanguage);
        const std::tm today = day;
        services.clock().Set([today] { return today; });
        for (const auto& e : stored) std::visit([&](const auto& v) { Put(services.prefs(), e.key, v); }, e.value);
        overrides.push_back("server.baseUrl=" + serverUrl);
        overrides.push_back("model.LandingPageSequinName=");
        services.UseSettings(
            engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, overrides));
        AppScenes::Install(world(), [this](const std::string& url) { openedLinks.push_back(url); },
                           [this](const SequinScene& s) { main = s; });
        if (scene == "consent") AppScenes::Start(world(), [this](const std::string& url) { openedLinks.push_back(url); });
        else world().LoadScene(scene);
    }

    engine::World& world() { return tw->world(); }
    engine::PlayerPrefs& prefs() { return tw->services().prefs(); }

    // One frame, after the loopback transfers that are not held have arrived.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Settle();
            tw->Step();
        }
    }
    // Frames until the server holds `count` answers; false if it never did.
    bool UntilHeld(std::size_t count, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && server.heldCount() < count; ++i) {
            tw->Step();
            server.WaitForHeld(count, std::chrono::milliseconds(20));
        }
        return server.heldCount() >= count;
    }
    // Frames until the start-up has run to its end (home is up); false if it never did.
    bool UntilStartedUp(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (main.app && main.app->startedUp()) return true;
            Step();
        }
        return main.app && main.app->startedUp();
    }
    engine::Button* ButtonNamed(const std::string& name) {
        for (const auto& root : world().roots())
            if (auto* b = engine::ObjectSearch::FindComponent<engine::Button>(*root, name)) return b;
        return nullptr;
    }
    bool Active(const std::string& name) {
        const engine::GameObject* o = world().Find(name);
        return o && o->activeInHierarchy();
    }

    testing_support::ScriptableServer server;
    std::string serverUrl = server.baseUrl();
    std::string version = kVersion;
    std::string systemLanguage = "English";
    // Read on the server's thread while a launch runs; set it between launches.
    std::string remoteSettings = "{}";
    std::tm day = Day(14);
    std::unique_ptr<testing_support::TestWorld> tw;
    SequinScene main;
    std::vector<std::string> openedLinks;

private:
    void Carry() {
        if (tw) stored = prefs().Entries();
    }
    static void Put(engine::PlayerPrefs& p, const std::string& key, int v) { p.SetInt(key, v); }
    static void Put(engine::PlayerPrefs& p, const std::string& key, float v) { p.SetFloat(key, v); }
    static void Put(engine::PlayerPrefs& p, const std::string& key, const std::string& v) { p.SetString(key, v); }
    // Real-time wait for the loopback transfers that are not held (bounded, never asserted on).
    void Settle() {
        engine::HttpClient& http = tw->services().http();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.inFlight() > server.heldCount() && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<engine::PlayerPrefs::Entry> stored;
};

}  // namespace startup_test
