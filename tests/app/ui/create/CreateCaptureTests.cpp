// The last step's next press asks for the thumbnail while only the design is on the screen:
// the frame rendered after the request shows neither the option sheet, nor the header, nor
// the naming dialog, which opens once the capture is past.
#include "app/base/SequinNotifications.h"
#include "app/core/SequinController.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/ui/create/CreateRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using create_test::CreateRig;

namespace {

// Passes every notification on to the scene's controller and notes the frames of the
// thumbnail requests.
struct ShotWatch : SequinController {
    SequinController* real = nullptr;
    std::vector<std::uint64_t> shots;
    void OnNotification(const std::string& name, engine::GameObject* target, const NotifyData& data) override {
        if (name == SequinNotifications::TakeShot) shots.push_back(world().frameCount());
        real->OnNotification(name, target, data);
    }
};

// What each rendered frame showed, read right after it was rendered.
struct FrameProbe : engine::Component {
    struct Shown {
        std::uint64_t frame;
        bool sheet, header, dialog;
    };
    FrameProbe() : engine::Component(engine::kPostRender) {}
    std::vector<Shown> frames;
    void OnPostRender() override {
        auto active = [this](const char* name) { return world().Find(name)->activeInHierarchy(); };
        frames.push_back({world().frameCount(), active("Sheet"), active("Top Header"), active("FinishPanel")});
    }
};

}  // namespace

TEST(CreateCapture, TheThumbnailFrameShowsOnlyTheDesignAndTheDialogFollows) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    struct Case {
        const char* shape;
        int screenWidth, screenHeight;
    };
    for (const Case c : {Case{"", 540, 960}, Case{"Moon", 960, 540}}) {
        SCOPED_TRACE(c.shape);
        shell_test::ShellOptions options;
        options.width = c.screenWidth;
        options.height = c.screenHeight;
        CreateRig rig(options);
        rig.OpenCreate();
        auto& watch = rig.world().CreateObject("ShotWatch").AddComponent<ShotWatch>();
        watch.real = rig.scene.app->controller;
        rig.scene.app->controller = &watch;
        auto& probe = rig.world().CreateObject("FrameProbe").AddComponent<FrameProbe>();

        rig.TapShape(c.shape);
        const int lastStep = std::string(c.shape).empty() ? 2 : 3;
        for (int i = 0; i < lastStep; ++i) rig.Next();
        EXPECT_TRUE(watch.shots.empty());
        probe.frames.clear();
        rig.Click("NextButton");  // the last step's next
        rig.tw.Step(5);
        ASSERT_EQ(watch.shots.size(), 1u);
        const std::uint64_t shot = watch.shots.front();
        bool seen = false;
        for (const FrameProbe::Shown& f : probe.frames) {
            if (f.frame < shot) continue;
            if (f.frame == shot) {
                seen = true;
                EXPECT_FALSE(f.sheet);
                EXPECT_FALSE(f.header);
                EXPECT_FALSE(f.dialog);
            }
        }
        EXPECT_TRUE(seen) << "the request's frame was rendered";
        ASSERT_FALSE(probe.frames.empty());
        const FrameProbe::Shown& last = probe.frames.back();
        EXPECT_TRUE(last.dialog && last.sheet && last.header) << "then the dialog over the wizard";
        EXPECT_TRUE(rig.registry().CurrentSequin && rig.registry().CurrentSequin->activeInHierarchy());
        // The dialog's header cannot ask for a second thumbnail.
        rig.header().NextEvent();
        EXPECT_FALSE(rig.header()._nextButton->interactable());
        rig.scene.app->controller = watch.real;
    }
}
