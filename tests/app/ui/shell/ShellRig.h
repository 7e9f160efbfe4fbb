#pragma once
// The app's main scene as the program builds it, in a headless test world, with the shipped
// configuration and assets, its preferences in memory, and drive mode on it: tests press its
// buttons, send the back key and wait for its screens by object name, as a script would.
#include "app/core/SequinApp.h"
#include "app/drive/DriveSession.h"
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/scenes/SequinScene.h"
#include "app/surface/InGamePanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/ProfilePanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "app/ui/shell/UICommenPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/services/ServiceSet.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace shell_test {

struct ShellOptions {
    int width = 540, height = 960;
    float dpi = 160;
    // Configuration overrides ("model.LandingPageSequinName=" for no landing design).
    std::vector<std::string> overrides = {"model.LandingPageSequinName="};
    // Runs on the stored preferences before the scene is built.
    std::function<void(engine::PlayerPrefs&)> stored = {};
    // The design of the day and the bonus at the start-up; off, the starting profile has seen
    // both today, so that no dialog lies over the screens under test.
    bool dailyDialogs = false;
};

class ShellRig {
public:
    explicit ShellRig(ShellOptions options = {})
        : tw(options.width, options.height, options.dpi),
          scene(Build(options)),
          drive(tw.world(), DriveHooks{.stepFrame = [this] { tw.Step(); }, .root = [this] { return scene.app; }}) {}

    engine::World& world() { return tw.world(); }
    AppUIManager& ui() { return *scene.ui; }
    HeaderPanel& header() { return *ui()._headerPanel; }

    nlohmann::ordered_json Run(const std::string& line) {
        nlohmann::ordered_json answer = nlohmann::ordered_json::parse(drive.Execute(line));
        EXPECT_EQ(answer["ok"], true) << line << " → " << answer.dump();
        return answer;
    }
    nlohmann::ordered_json Query(const std::string& name) {
        return Run(R"({"cmd":"query","name":")" + name + R"("})");
    }
    void Click(const std::string& name) { Run(R"({"cmd":"click","name":")" + name + R"("})"); }
    void BackKey() { Run(R"({"cmd":"key","key":"back"})"); }
    void WaitActive(const std::string& name, bool active, double seconds = 2) {
        Run(R"({"cmd":"wait","name":")" + name + R"(","active":)" + (active ? "true" : "false") +
            R"(,"timeout":)" + std::to_string(seconds) + "}");
    }
    bool Active(const std::string& name) { return Query(name)["active"] == true; }
    // Until the loading screen is gone and every transition has ended.
    void StartUp() {
        WaitActive("LoadingPanel", false);
        Settle();
    }
    // Frames until no screen slides and no fade runs (and the dialogs have stopped growing).
    void Settle() {
        for (int i = 0; i < 120 && Busy(); ++i) tw.Step();
        tw.Step(20);
    }
    bool Busy() {
        if (ui().fading()) return true;
        for (UICommenPanel* s : {static_cast<UICommenPanel*>(ui()._homePanel), static_cast<UICommenPanel*>(ui()._createPanel),
                                 static_cast<UICommenPanel*>(ui()._profilePanel), ui()._settingsPanel,
                                 static_cast<UICommenPanel*>(ui()._ingamePanel)})
            if (s && s->isSliding()) return true;
        return false;
    }
    // The screens whose objects are active.
    std::vector<std::string> ActiveScreens() {
        std::vector<std::string> names;
        for (const char* name : {"HomePanel", "CreatePanel", "ProfilePanel", "SettingsPanel", "InGamePanel"})
            if (world().Find(name)->activeSelf()) names.emplace_back(name);
        return names;
    }
    // A design of the shipped catalogue.
    SequinJson Design(const std::string& id) {
        const SequinInfo info = scene.rmodel->GetSequinInfo(id);
        EXPECT_TRUE(info.json) << id;
        return info.json ? *info.json : SequinJson{};
    }

    // The version the settings screen shows.
    static constexpr const char* kVersion = "4.2.1";
    // The day the scene's clock stands at, noon.
    static std::tm Today() {
        std::tm day{};
        day.tm_year = 2026 - 1900;
        day.tm_mon = 5;
        day.tm_mday = 14;
        day.tm_hour = 12;
        return day;
    }

    testing_support::TestWorld tw;
    SequinScene scene;
    DriveSession drive;

private:
    SequinScene Build(const ShellOptions& options) {
        engine::ServiceSet& services = tw.services();
        services.device().SetUniqueIdentifier("device-7");
        services.device().SetVersion(kVersion);
        services.clock().Set(&Today);
        if (options.stored) options.stored(services.prefs());
        std::vector<std::string> overrides = options.overrides;
        if (!options.dailyDialogs) {
            const std::string today = PriceManager::LocalShortDate(Today());
            overrides.push_back("economy.startingProfile.lastDayOpenedSequin=" + today);
            overrides.push_back("economy.startingProfile.lastDayOpenedCoins=" + today);
        }
        services.UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {},
                                                    overrides));
        return SequinScene::Build(tw.world(), [this](const std::string& url) { openedLinks.push_back(url); });
    }

public:
    std::vector<std::string> openedLinks;
};

}  // namespace shell_test
