#pragma once
// A canvas with screens and pop-ups shaped as the app's scene shapes them: screens stretched
// over the canvas with an overlay "OverEveryThing", pop-ups with a full-screen backdrop image
// and a body "Panel". Records what the slides do to the header's and bottom bar's buttons.
#include "app/ui/shell/PopUpPanel.h"
#include "app/ui/shell/UICommenPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace panel_test {

struct ButtonsProbe {
    bool header = true;
    bool navigation = true;
    std::vector<bool> resets;  // what the reset-buttons callback was given, in order
};

class PanelRig : public ui_test::UiTestScene {
public:
    PanelRig() : UiTestScene(540, 960, 160) {}

    float width() const { return 540; }

    template <class P = UICommenPanel>
    P& Screen(const char* name, bool startPanel) {
        engine::GameObject& o = engine::UiObject::Create(tw.world(), name, &canvasObject);
        engine::UiObject::Fill(o);
        engine::UiObject::Fill(engine::UiObject::Create(tw.world(), "OverEveryThing", &o));
        P& panel = o.AddComponent<P>();
        panel.startPanel = startPanel;
        panel.SetShellButtons([this](bool on) { buttons.header = on; },
                              [this](bool on) { buttons.navigation = on; });
        engine::Routine init = panel.Init(width(), [this](bool on) { buttons.resets.push_back(on); });
        panel.StartRoutine(std::move(init));
        tw.Step();
        return panel;
    }

    template <class P = PopUpPanel>
    P& PopUp(const char* name, bool withBackdrop = true) {
        engine::GameObject& o = engine::UiObject::Create(tw.world(), name, &canvasObject);
        o.SetActive(false);
        engine::UiObject::Fill(o);
        if (withBackdrop) o.AddComponent<engine::Image>();
        engine::GameObject& body = engine::UiObject::Create(tw.world(), "Panel", &o);
        engine::UiObject::Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 200});
        return o.AddComponent<P>();
    }

    static float Shift(const UICommenPanel& panel) {
        const engine::RectTransform* r = engine::RectTransform::Of(panel.gameObject());
        EXPECT_FLOAT_EQ(r->offsetMin().x, r->offsetMax().x) << "both offsets move together";
        EXPECT_FLOAT_EQ(r->offsetMin().y, 0);
        EXPECT_FLOAT_EQ(r->offsetMax().y, 0);
        return r->offsetMin().x;
    }
    static bool OverlayShown(const UICommenPanel& panel) {
        return panel.gameObject().GetChild(0)->activeSelf();
    }
    static float BodyScale(PopUpPanel& p) { return p.Body()->transform().localScale().x; }
    static engine::Image& Backdrop(const PopUpPanel& p) { return *p.GetComponent<engine::Image>(); }

    ButtonsProbe buttons;
};

}  // namespace panel_test
