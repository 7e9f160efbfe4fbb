#pragma once
// The main scene with its house adverts, driven by object name, talking to a server on
// loopback that serves the remote settings a test sets (none until it does: the path is not
// found) and answers every other call as registered.
#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/net/RemoteSettings.h"
#include "app/services/HouseAdverts.h"
#include "app/services/SequinAdverts.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/app/net/ApiTestSupport.h"
#include "tests/app/ui/home/HomeRig.h"
#include "tests/support/ScriptableServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace advert_test {

inline constexpr const char* kRemoteSettingsPath = "/api/v1/remote-settings";

// Made before the scene, which reads the server's address as it is built.
struct LoopbackServer {
    LoopbackServer() {
        server.SetHandler([this](const testing_support::ScriptableServer::Received& received) {
            using Reply = testing_support::ScriptableServer::Reply;
            if (received.path != kRemoteSettingsPath) return Reply{200, net_tests::Sealed(R"({"status":200})")};
            const std::lock_guard lock(mutex);
            if (remoteSettings.empty()) return Reply{404, "not found"};
            return Reply{200, remoteSettings, false, "application/json"};
        });
    }
    shell_test::ShellOptions Options() {
        shell_test::ShellOptions options;
        options.overrides.push_back("server.baseUrl=" + server.baseUrl());
        return options;
    }

    testing_support::ScriptableServer server;
    std::mutex mutex;
    std::string remoteSettings;
};

class AdvertRig : private LoopbackServer, public home_test::HomeRig {
public:
    AdvertRig() : LoopbackServer(), HomeRig(Options()) {}

    using LoopbackServer::server;

    // The start-up waits for the registration on loopback: frames are stepped as the answers
    // arrive, in real time, until the loading screen has gone.
    void StartUp() {
        engine::HttpClient& http = world().services().http();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (world().Find("LoadingPanel")->activeInHierarchy() && std::chrono::steady_clock::now() < deadline) {
            while (http.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
                http.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            tw.Step();
        }
        ShellRig::StartUp();
    }

    SequinApp& root() { return *scene.app; }
    SequinAdverts& adverts() { return root().adverts(); }
    engine::PlayerPrefs& prefs() { return world().services().prefs(); }

    // The server's remote settings for the store "googleplay", then an update of them that has
    // completed. No rewarded type leaves the key out; `banner` is "_has_banner".
    void Arm(int inOffset, int outTimer, bool adsOnRefresh, const std::string& rewardedType = "",
             bool banner = false) {
        nlohmann::json values{{"googleplay_interstitial_in_offset", inOffset},
                              {"googleplay_interstitial_out_timer", outTimer},
                              {"googleplay_has_ads_on_refresh_slime", adsOnRefresh},
                              {"googleplay_has_banner", banner}};
        if (!rewardedType.empty()) values["googleplay_rewarded_video_type"] = rewardedType;
        Update(values.dump());
    }
    // Serves `json` and waits for the update that reads it to complete.
    void Update(const std::string& json) {
        {
            const std::lock_guard lock(mutex);
            remoteSettings = json;
        }
        const std::size_t asked = server.CountFor(kRemoteSettingsPath);
        root().getRemoteSettings();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((server.CountFor(kRemoteSettingsPath) == asked || root().remoteSettings().Updating()) &&
               std::chrono::steady_clock::now() < deadline) {
            tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(root().remoteSettings().Completed());
    }
    // Until the house adverts have filled what was asked for.
    void Loaded() { tw.StepSeconds(HouseAdverts::kLoadSeconds + 0.1); }
    void Seconds(double s) { Run(R"({"cmd":"seconds","s":)" + std::to_string(s) + "}"); }

    bool AdvertShowing() { return Active("HouseAdvert"); }
    std::string AdvertName() { return Query("AdvertName")["text"]; }
    bool Playing() { return ui().inGame(); }
    bool DialogShown() { return Active("DynamicPanel"); }
    std::string DialogBodyKey() { return ui()._dynamicPopUp->_info->GetComponent<LocalizedText>()->key; }
    CostElement& Record(const std::string& id) { return PriceManager::instance->GetCostElement(id); }

    void OpenFromHome(const std::string& id) {
        SequinButton* card = Card(id);
        ASSERT_TRUE(card) << id;
        ClickPath(home_test::PathOf(*card));
        Settle();
    }
    // A card on home, wholly on the screen, whose design is not unlocked; empty when none is.
    std::string LockedCardOnScreen() {
        for (SequinButton* card : home_test::ButtonsUnder(home().gameObject())) {
            const std::string id = card->GetSequinJson().ID;
            if (PriceManager::instance->GetElementState(id) == ElementState::Unlocked) continue;
            const auto rect = QueryPath(home_test::PathOf(*card))["rect"];
            if (!rect.is_array()) continue;
            const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            if (x >= 0 && y >= 0 && x + w <= 540 && y + h <= 960) return id;
        }
        return {};
    }
    void LeavePlay() {
        Settle();
        Click("BackButton 2");
        Settle();
    }
    // The advert's close button, once its countdown allows it.
    void CloseAdvert() {
        WaitActive("AdvertCloseButton", true, 10);
        Click("AdvertCloseButton");
    }
};

}  // namespace advert_test
