// Event routing: hits, clicks, drags to the nearest handler, touches over the interface.
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiProbes.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ui_test::DragProbe;
using ui_test::UiTestScene;

namespace {

// A scene with two buttons: A at x 100…200, B at x 300…400, both at y 100…200.
struct ButtonScene : UiTestScene {
    ButtonScene() {
        a = &MakeButton("A", {150, 150});
        b = &MakeButton("B", {350, 150});
    }
    Button& MakeButton(const char* name, glm::vec2 centre, GameObject* parent = nullptr) {
        auto& o = Make(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {100, 100}, parent);
        auto& img = o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        button.SetTargetGraphic(&img);
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    void Tap(glm::vec2 down, glm::vec2 up) {
        tw.Touch(0, TouchPhase::Began, down);
        tw.Step();
        tw.Touch(0, TouchPhase::Moved, up);
        tw.Step();
        tw.Touch(0, TouchPhase::Ended, up);
        tw.Step();
    }
    EventSystem& events() { return *EventSystem::Of(tw.world()); }
    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

TEST(EventSystem, ClickOnlyWhenReleasedOnThePressedObject) {
    struct Case { glm::vec2 down, up; std::vector<std::string> clicks; };
    for (const Case& c : std::vector<Case>{
             {{150, 150}, {150, 150}, {"A"}},
             {{150, 150}, {190, 110}, {"A"}},  // moved, but still on A
             {{150, 150}, {350, 150}, {}},     // released on another button
             {{350, 150}, {150, 150}, {}},
             {{150, 150}, {150, 500}, {}},     // released on nothing
             {{250, 150}, {150, 150}, {}},     // pressed on nothing
         }) {
        ButtonScene s;
        s.Tap(c.down, c.up);
        EXPECT_EQ(s.clicks, c.clicks) << c.down.x << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST(EventSystem, ClickOnALabelReachesTheButtonBelowIt) {
    ButtonScene s;
    auto& label = s.Make("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &s.a->gameObject());
    label.AddComponent<Image>();  // takes the hit, has no handler of its own
    s.Tap({150, 150}, {150, 150});
    EXPECT_EQ(s.clicks, std::vector<std::string>{"A"});
}

TEST(EventSystem, NonInteractableDisabledOrInactiveButtonsIgnoreClicks) {
    {
        ButtonScene s;
        s.a->SetInteractable(false);
        s.Tap({150, 150}, {150, 150});
        EXPECT_TRUE(s.clicks.empty());
        EXPECT_EQ(s.a->state(), Selectable::State::Disabled);
    }
    {
        ButtonScene s;
        s.a->SetEnabled(false);
        s.Tap({150, 150}, {150, 150});
        EXPECT_TRUE(s.clicks.empty());
    }
    {
        ButtonScene s;
        s.a->gameObject().SetActive(false);
        s.tw.Touch(0, TouchPhase::Began, {150, 150});
        s.tw.Step();
        EXPECT_FALSE(s.events().IsPointerOverUI(0));  // nothing there to press
    }
}

TEST(EventSystem, TopmostGraphicTakesTheHit) {
    ButtonScene s;
    s.MakeButton("Over", {190, 150});  // a later sibling overlapping A (x 140…240)
    s.Tap({120, 150}, {120, 150});     // only A is there
    s.Tap({180, 150}, {180, 150});     // both: the later one is on top
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"A", "Over"}));
    // A graphic that takes no hits lets the press through to what lies below.
    s.clicks.clear();
    auto& glass = s.Make("Glass", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    glass.AddComponent<Image>().raycastTarget = false;
    s.Tap({120, 150}, {120, 150});
    EXPECT_EQ(s.clicks, std::vector<std::string>{"A"});
    // A canvas with a higher sorting order is above.
    auto& top = UiObject::CreateCanvas(s.tw.world(), "Top");
    top.GetComponent<Canvas>()->sortingOrder = 1;
    auto& cover = UiObject::Create(s.tw.world(), "Cover", &top);
    UiObject::Fill(cover);
    cover.AddComponent<Image>();
    EXPECT_EQ(&s.events().Raycast({120, 150})->gameObject(), &cover);
}

TEST(EventSystem, MaskedChildrenAreOnlyHitInsideTheMask) {
    ButtonScene s;
    auto& viewport = s.Make("Viewport", {0, 0}, {0, 0}, {0, 0}, {0, 300}, {200, 100});
    viewport.AddComponent<RectMask>();
    Button& inside = s.MakeButton("Clipped", {150, 50}, &viewport);  // half of it sticks out to the right
    (void)inside;
    s.Tap({150, 350}, {150, 350});
    s.Tap({230, 350}, {230, 350});  // on the button, outside the mask
    EXPECT_EQ(s.clicks, std::vector<std::string>{"Clipped"});
}

TEST(EventSystem, DragsGoToTheNearestHandlerOnTheHitOrItsAncestors) {
    UiTestScene s;
    auto& outer = s.Make("Outer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& inner = s.Make("Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &outer);
    auto& leaf = s.Make("Leaf", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100}, &inner);
    leaf.AddComponent<Image>();
    auto& outerProbe = outer.AddComponent<DragProbe>();
    auto& innerProbe = inner.AddComponent<DragProbe>();
    s.tw.Stroke(0, {200, 200}, {260, 200}, 6);
    EXPECT_EQ(innerProbe.begins, 1);
    EXPECT_EQ(innerProbe.ends, 1);
    EXPECT_GE(innerProbe.drags, 1);
    EXPECT_EQ(outerProbe.begins, 0);
    // The drag began at the first move past the threshold (10 px at 160 dpi); no movement is lost.
    EXPECT_EQ(innerProbe.moved.x, 60);
    // A disabled handler is skipped: the next one up takes the drag.
    innerProbe.SetEnabled(false);
    s.tw.Stroke(0, {200, 200}, {200, 260}, 6);
    EXPECT_EQ(outerProbe.begins, 1);
    EXPECT_EQ(outerProbe.ends, 1);
}

TEST(EventSystem, DraggingOffAButtonInsideADragHandlerCancelsItsClick) {
    ButtonScene s;
    auto& list = s.canvasObject;
    auto& probe = list.AddComponent<DragProbe>();
    s.tw.Touch(0, TouchPhase::Began, {150, 150});
    s.tw.Step();
    EXPECT_TRUE(s.a->isPressed());
    s.tw.Touch(0, TouchPhase::Moved, {150, 180});
    s.tw.Step();
    EXPECT_FALSE(s.a->isPressed());  // the list took the finger
    s.tw.Touch(0, TouchPhase::Ended, {150, 150});
    s.tw.Step();
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_EQ(probe.begins, 1);
}

TEST(EventSystem, RoutedDragReachesTheScrollView) {
    UiTestScene s;
    auto& view = s.Make("Scroll View", {0, 0}, {0, 0}, {0, 0}, {0, 400}, {300, 100});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    auto& content = s.Make("Content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1000, 0}, &view);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.inertia = false;  // measure the drag alone
    scroll.SetContent(RectTransform::Of(content));
    auto& option = s.Make("Option", {0, 0}, {0, 0}, {0, 0}, {50, 10}, {80, 80}, &content);
    option.AddComponent<Image>();
    option.AddComponent<ui_test::RoutingDragProbe>();
    s.tw.Stroke(0, {100, 450}, {40, 450}, 6);
    // 60 px of stroke, of which the first 10 went to reaching the drag threshold.
    EXPECT_NEAR(RectTransform::Of(content)->anchoredPosition().x, -50, 1e-3);
}

namespace {

// What the sequin surface would ask in its update, which may run before the event system's.
class OverUiProbe : public Component {
public:
    OverUiProbe() : Component(kUpdate) {}
    void Update() override {
        for (int f = 0; f < 2; ++f) over[f] = EventSystem::IsTouchOverUI(world(), f);
    }
    bool over[2] = {false, false};
};

}  // namespace

TEST(EventSystem, TouchesThatBeginOnTheInterfaceAreMarkedForTheirWholeLife) {
    ButtonScene s;
    auto& probe = s.tw.world().CreateObject("Surface").AddComponent<OverUiProbe>();
    // Re-enabling the event system puts its update after the probe's.
    EventSystem& events = s.events();
    events.SetEnabled(false);
    events.SetEnabled(true);
    s.tw.Touch(0, TouchPhase::Began, {150, 150});
    s.tw.Touch(1, TouchPhase::Began, {250, 600});
    s.tw.Step();
    EXPECT_TRUE(probe.over[0]);
    EXPECT_FALSE(probe.over[1]);
    s.tw.Touch(0, TouchPhase::Moved, {250, 600});  // slides off the button onto the surface
    s.tw.Touch(1, TouchPhase::Moved, {150, 150});  // and the other way round
    s.tw.Step();
    EXPECT_TRUE(probe.over[0]);
    EXPECT_FALSE(probe.over[1]);
    EXPECT_TRUE(s.events().IsPointerOverUI(0));
    s.tw.Touch(0, TouchPhase::Ended, {250, 600});
    s.tw.Step();
    EXPECT_TRUE(probe.over[0]);  // still its touch in the frame it ends
    s.tw.Step();
    s.tw.Step();
    EXPECT_FALSE(s.events().IsPointerOverUI(0));
}

TEST(EventSystem, PressedAndHoverTints) {
    ButtonScene s;
    Graphic& g = *s.a->targetGraphic();
    s.events().SetHoverPosition(glm::vec2(150, 150));
    s.tw.Step();
    EXPECT_EQ(g.tint(), s.a->colors.normal);  // the change fades in over 0.1 s
    s.tw.Step(2);
    EXPECT_GT(g.tint().x, s.a->colors.highlighted.x);
    EXPECT_LT(g.tint().x, s.a->colors.normal.x);
    s.tw.Step(6);
    EXPECT_EQ(g.tint(), s.a->colors.highlighted);
    s.events().SetHoverPosition(std::nullopt);
    s.tw.Touch(0, TouchPhase::Began, {150, 150});
    s.tw.Step(8);
    EXPECT_EQ(g.tint(), s.a->colors.pressed);
    s.tw.Touch(0, TouchPhase::Ended, {150, 150});
    s.tw.Step(8);
    EXPECT_EQ(g.tint(), s.a->colors.normal);
    s.a->SetInteractable(false);
    s.tw.Step(8);
    EXPECT_EQ(g.tint(), s.a->colors.disabled);
    s.a->fadeDuration = 0;
    s.a->SetInteractable(true);
    EXPECT_EQ(g.tint(), s.a->colors.normal);
}
