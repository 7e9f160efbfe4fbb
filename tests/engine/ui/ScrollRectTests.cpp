// Scroll views: dragging, clamping, elastic ends, inertia, normalised positions.
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// A vertical list: the view spans x 0…300, y 200…600 on screen; the content is 1000 high,
// hung from the view's top, so 600 of it are hidden.
struct ListScene : UiTestScene {
    explicit ListScene(ScrollRect::MovementType movement = ScrollRect::MovementType::Clamped) {
        view = &Make("Scroll View", {0, 0}, {0, 0}, {0, 0}, {0, 200}, {300, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        content = &Make("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}, view);
        scroll = &view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = movement;
        scroll->inertia = false;
        scroll->SetContent(RectTransform::Of(*content));
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { reported.push_back(p); });
    }
    float y() { return RectTransform::Of(*content)->anchoredPosition().y; }
    // A finger moving in 10 px steps; the first step reaches the drag threshold.
    void Drag(glm::vec2 from, glm::vec2 to, bool release = true) {
        const int steps = static_cast<int>(glm::length(to - from) / 10.0f);
        tw.Touch(0, TouchPhase::Began, from);
        tw.Step();
        for (int i = 1; i <= steps; ++i) {
            tw.Touch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            tw.Step();
        }
        if (release) {
            tw.Touch(0, TouchPhase::Ended, to);
            tw.Step();
        }
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<glm::vec2> reported;
};

}  // namespace

TEST(ScrollRect, ClampedDragsStopAtTheEndsAndReportNormalisedPositions) {
    struct Case { float fingerDy; float contentY; float normalised; };
    for (Case c : {Case{310, 300, 0.5f}, Case{-210, 0, 1}, Case{910, 600, 0}, Case{130, 120, 0.8f}}) {
        ListScene s;
        s.tw.Step();
        s.Drag({150, 400}, {150, 400 + c.fingerDy});
        EXPECT_NEAR(s.y(), c.contentY, 1e-3) << c.fingerDy;
        EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), c.normalised, 1e-4) << c.fingerDy;
        ASSERT_FALSE(s.reported.empty());
        EXPECT_NEAR(s.reported.back().y, c.normalised, 1e-4) << c.fingerDy;
    }
}

TEST(ScrollRect, ElasticEndsGiveLessThanTheFingerAndSpringBack) {
    ListScene s(ScrollRect::MovementType::Elastic);
    s.tw.Step();
    s.Drag({150, 400}, {150, 190}, false);  // 200 px past the top
    EXPECT_LT(s.y(), -20);
    EXPECT_GT(s.y(), -200);
    s.tw.Touch(0, TouchPhase::Ended, {150, 190});
    s.tw.StepSeconds(1);
    EXPECT_NEAR(s.y(), 0, 0.5f);
    EXPECT_NEAR(s.reported.back().y, 1, 1e-3);
}

TEST(ScrollRect, InertiaCarriesAFlickAndDiesOut) {
    ListScene s;
    s.scroll->inertia = true;
    s.tw.Step();
    s.tw.Touch(0, TouchPhase::Began, {150, 300});
    s.tw.Step();
    for (int i = 1; i <= 5; ++i) {
        s.tw.Touch(0, TouchPhase::Moved, {150, 300 + 20.0f * i});
        s.tw.Step();
    }
    s.tw.Touch(0, TouchPhase::Ended, {150, 400});
    s.tw.Step();
    const float atRelease = s.y();
    const float speed = s.scroll->velocity().y;
    EXPECT_GT(speed, 300);  // about 20 px per 1/60 s frame
    s.tw.StepSeconds(0.5);
    EXPECT_GT(s.y(), atRelease + 50);
    EXPECT_LT(s.scroll->velocity().y, speed);
    s.tw.StepSeconds(5);
    EXPECT_EQ(s.scroll->velocity().y, 0);
    EXPECT_LE(s.y(), 600);  // clamped at the bottom end
}

TEST(ScrollRect, SettingTheNormalisedPositionMovesTheContent) {
    ListScene s;
    s.tw.Step();
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.y(), 450, 1e-3);
    s.tw.Step();
    EXPECT_NEAR(s.reported.back().y, 0.25f, 1e-4);
    // Content shorter than the view: it cannot scroll and stays at the top.
    RectTransform::Of(*s.content)->SetSizeDelta({0, 100});
    s.scroll->SetVerticalNormalizedPosition(0);
    s.tw.Step();
    EXPECT_NEAR(s.y(), 0, 1e-3);
}

TEST(ScrollRect, DisabledScrollViewDoesNotMove) {
    ListScene s;
    s.scroll->SetEnabled(false);
    s.Drag({150, 300}, {150, 500});
    EXPECT_EQ(s.y(), 0);
}

TEST(ScrollRect, VerticalDragOnAHorizontalStripScrollsTheEnclosingList) {
    ListScene s;
    auto& strip = s.Make("Strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, s.content);
    strip.AddComponent<Image>();
    auto& stripContent = s.Make("Row", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {2000, 0}, &strip);
    auto& stripScroll = strip.AddComponent<ScrollRect>();
    stripScroll.vertical = false;
    stripScroll.inertia = false;
    stripScroll.SetContent(RectTransform::Of(stripContent));
    s.tw.Step();
    s.Drag({250, 550}, {140, 550});  // sideways on the strip: the strip itself scrolls
    EXPECT_NEAR(RectTransform::Of(stripContent)->anchoredPosition().x, -100, 1e-3);
    EXPECT_EQ(s.y(), 0);
    s.Drag({150, 550}, {150, 660});  // upwards on the strip: the list scrolls
    EXPECT_NEAR(s.y(), 100, 1e-3);
    EXPECT_NEAR(RectTransform::Of(stripContent)->anchoredPosition().x, -100, 1e-3);
}

TEST(ScrollRect, AViewFlattenedToNothingKeepsItsContentWhereItWas) {
    // A pop-up grows from scale 0: its scroll view must not lose its place meanwhile.
    ListScene s;
    s.tw.Step();
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    s.view->transform().SetLocalScale({0, 0, 1});
    s.tw.Step(3);
    EXPECT_EQ(s.y(), 300);
    s.view->transform().SetLocalScale({1, 1, 1});
    s.tw.Step();
    EXPECT_EQ(s.y(), 300);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
}
