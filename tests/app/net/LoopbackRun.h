#pragma once
// A headless world whose HTTP client talks to a scriptable server on 127.0.0.1, with its own
// data folder (preferences on file) and assets folder. Frames advance only once every transfer
// the server is not holding has finished, so frame counts, not the speed of the machine,
// decide what a call sees; held answers wait for Release(). The world's settings and device
// name that server and the test identity, so a root makes the same requests as `apis`.
#include "app/net/APIs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/app/net/ApiTestSupport.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ScriptableServer.h"
#include "tests/support/TestWorld.h"

#include <chrono>
#include <memory>
#include <thread>

namespace net_tests {

class LoopbackRun {
public:
    LoopbackRun() {
        engine::Paths::SetAssetsDir(assets.path());
        Reopen();
        engine::Settings settings;
        settings.Override("server.baseUrl=" + server.baseUrl());
        tw.services().UseSettings(std::move(settings));
        engine::DeviceInfo& device = tw.services().device();
        device.SetUniqueIdentifier(apis.config().deviceId);
        device.SetName(apis.config().deviceName);
        device.SetVersion(apis.config().appVersion);
    }
    ~LoopbackRun() { engine::Paths::SetAssetsDir({}); }

    // The preferences as saved, as the next run of the app reads them.
    void Reopen() { tw.services().OpenPrefs(); }

    engine::World& world() { return tw.world(); }
    engine::PlayerPrefs& prefs() { return tw.services().prefs(); }
    engine::HttpClient& http() { return tw.services().http(); }
    const std::filesystem::path& data() const { return tw.dataDir(); }

    // Real-time wait for the loopback transfers that are not held (bounded, never asserted on).
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http().inFlight() > server.heldCount() && std::chrono::steady_clock::now() < deadline) {
            http().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Lets the held answers go and waits until they have arrived, before any further frame.
    void Release() {
        server.Release();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.heldCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Settle();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Settle();
            tw.Step();
        }
    }

    // Steps until no routine runs any more; false when some still ran after maxFrames.
    bool RunCalls(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (world().routines().ActiveCount() == 0) return true;
            Step();
        }
        return world().routines().ActiveCount() == 0;
    }

    platform_tests::TempFolder assets;
    testing_support::ScriptableServer server;
    testing_support::TestWorld tw;
    const APIs apis{TestConfig(server.baseUrl())};
};

}  // namespace net_tests
