#pragma once
// The shell's scene while a design is played, with the play screen's menu found by its parts,
// the sequins turned over counted, and the notifications that reach the controller recorded.
#include "app/core/SequinController.h"
#include "app/model/WModel.h"
#include "app/surface/ButtonInGameDisplay.h"
#include "app/surface/InGamePanel.h"
#include "app/surface/IngameExtraButtons.h"
#include "engine/core/Transform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/ui/home/HomeRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace play_test {

// Passes every notification on to the scene's controller and keeps its name.
class RecordingController : public SequinController {
public:
    SequinController* next = nullptr;
    std::vector<std::string> names;
    std::vector<NotifyData> data;

    void OnNotification(const std::string& p_event_path, engine::GameObject* p_target,
                        const NotifyData& p_data) override {
        names.push_back(p_event_path);
        data.push_back(p_data);
        if (next) next->OnNotification(p_event_path, p_target, p_data);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& s : names) n += s == name;
        return n;
    }
};

// The first play's menu and tutorial already seen, unless a test wants them.
inline shell_test::ShellOptions SeenBefore() {
    shell_test::ShellOptions options;
    options.stored = [](engine::PlayerPrefs& prefs) {
        prefs.SetInt("FirstGameOpen", 1);
        prefs.SetInt(InGamePanel::kTutorialShownKey, 1);
    };
    return options;
}

class PlayRig : public home_test::HomeRig {
public:
    explicit PlayRig(shell_test::ShellOptions options = SeenBefore()) : HomeRig(std::move(options)) {
        EXPECT_TRUE(engine::TtfTextRasterizer::InstallDefault());
        StartUp();
        recorder = &world().Find("Controller")->AddComponent<RecordingController>();
        recorder->next = scene.controller;
        scene.app->controller = recorder;
    }

    void Play(const std::string& id) {
        ui().OpenGame(Design(id));
        Settle();
    }
    InGamePanel& screen() { return *ui()._ingamePanel; }
    IngameExtraButtons& menu() { return *screen()._buttonHolder; }
    engine::GameObject& Extra(const std::string& name) { return *world().Find(name); }
    // The extra buttons that are shown, bottom to top, with their heights in inches.
    std::vector<std::pair<std::string, float>> ShownExtras() {
        std::vector<std::pair<std::string, float>> shown;
        for (const auto& child : menu()._buttonHolder->gameObject().children())
            if (child->activeSelf())
                shown.emplace_back(child->name(), child->transform().localPosition().y / tw.world().input().dpi());
        return shown;
    }
    // Until the menu's animations and its buttons' moves have ended.
    void SettleMenu() { Run(R"({"cmd":"seconds","s":0.8})"); }
    int Turned() {
        engine::GameObject* surface = scene.wmodel->CurrentSequin.get();
        int turned = 0;
        if (surface)
            for (const auto& child : surface->children())
                if (child->transform().eulerAngles() != glm::vec3(0)) ++turned;
        return turned;
    }
    void Stroke(glm::vec2 from, glm::vec2 to) {
        Run(R"({"cmd":"stroke","finger":0,"from":[)" + std::to_string(from.x) + "," + std::to_string(from.y) +
            R"(],"to":[)" + std::to_string(to.x) + "," + std::to_string(to.y) + R"(],"frames":20})");
    }
    glm::vec2 Centre(const std::string& name) {
        const auto rect = Query(name)["rect"];
        return {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2};
    }

    RecordingController* recorder = nullptr;
};

}  // namespace play_test
