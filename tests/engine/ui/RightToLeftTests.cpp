// Right-to-left layouts: a canvas set to right to left shows the mirror image of its layout
// (placements, layouts, grids, strips, sliders, fills), while the code's data stays as set and
// a switch back restores the left-to-right picture.
#include "engine/render/QuadBatch.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

constexpr float kScreenWidth = 540;

// The world rectangle reflected in the screen's vertical centre line.
Rect Mirror(const Rect& r) { return Rect{kScreenWidth - r.x - r.width, r.y, r.width, r.height}; }

void ExpectRectNear(const Rect& a, const Rect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3) << what;
}

struct Scene : UiTestScene {
    void SetDirection(LayoutDirection d) {
        canvas.direction = d;
        canvas.UpdateLayout();
    }
    // Every rectangle of a layout, in left-to-right and then in right-to-left.
    std::vector<std::pair<Rect, Rect>> BothWays(const std::vector<GameObject*>& objects) {
        std::vector<std::pair<Rect, Rect>> out(objects.size());
        SetDirection(LayoutDirection::LeftToRight);
        for (std::size_t i = 0; i < objects.size(); ++i) out[i].first = WorldRect(*objects[i]);
        SetDirection(LayoutDirection::RightToLeft);
        for (std::size_t i = 0; i < objects.size(); ++i) out[i].second = WorldRect(*objects[i]);
        return out;
    }
};

// A header: a back button at the upper left, a title across, a coin pill at the upper right,
// and a button nested in a panel that is itself off centre.
TEST(RightToLeft, EveryPlacementShowsAsItsMirrorImageAndTheDataStays) {
    Scene s;
    GameObject& header = s.Make("Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64});
    GameObject& back = s.Make("BackButton", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {48, 48}, &header);
    GameObject& title = s.Make("Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-140, 0}, &header);
    GameObject& coins = s.Make("CoinsHolder", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {90, 36}, &header);
    GameObject& panel = s.Make("Panel", {0.1f, 0.2f}, {0.5f, 0.6f}, {0.25f, 0}, {30, 10}, {-20, 0});
    GameObject& inner = s.Make("Inner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 20}, &panel);
    for (const auto& [ltr, rtl] : s.BothWays({&header, &back, &title, &coins, &panel, &inner}))
        ExpectRectNear(rtl, Mirror(ltr), "mirrored");
    // The back button now sits at the right, 12 from the edge.
    EXPECT_NEAR(UiTestScene::WorldRect(back).x + 48, kScreenWidth - 12, 1e-3);
    const RectTransform& rt = *RectTransform::Of(back);
    EXPECT_EQ(rt.anchorMin(), glm::vec2(0, 0.5f));
    EXPECT_EQ(rt.pivot(), glm::vec2(0, 0.5f));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(12, 0));
    EXPECT_TRUE(rt.rightToLeft());

    s.SetDirection(LayoutDirection::LeftToRight);
    EXPECT_NEAR(UiTestScene::WorldRect(back).x, 12, 1e-3);
    EXPECT_FALSE(rt.rightToLeft());
}

TEST(RightToLeft, AnAnchoredPositionChangedInTheMirrorMovesTheOtherWay) {
    Scene s;
    s.SetDirection(LayoutDirection::RightToLeft);
    GameObject& panel = s.Make("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& rt = *RectTransform::Of(panel);
    // A screen sliding in from the left (anchored x = −width) comes in from the right.
    rt.SetAnchoredPosition({-kScreenWidth, 0});
    s.canvas.UpdateLayout();
    EXPECT_NEAR(UiTestScene::WorldRect(panel).x, kScreenWidth, 1e-3);
    // The transform moved by hand (its origin is the screen's centre) reads back as the
    // anchored position of the mirror.
    panel.transform().SetLocalPosition({100, 0, 0});
    s.canvas.UpdateLayout();
    EXPECT_NEAR(rt.anchoredPosition().x, -100, 1e-3);
    EXPECT_NEAR(UiTestScene::WorldRect(panel).x, 100, 1e-3);
    s.SetDirection(LayoutDirection::LeftToRight);
    EXPECT_NEAR(UiTestScene::WorldRect(panel).x, -100, 1e-3);
}

TEST(RightToLeft, AHorizontalLayoutPlacesTheFirstItemOfAStripAtTheRight) {
    Scene s;
    GameObject& strip = s.Make("Strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    auto& layout = strip.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.childForceExpandWidth = false;
    layout.padding = {8, 4, 0, 0};
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(&s.Make(("Item" + std::to_string(i)).c_str(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0},
                                {80, 80}, &strip));
    const auto rects = s.BothWays(items);
    for (const auto& [ltr, rtl] : rects) ExpectRectNear(rtl, Mirror(ltr), "item");
    EXPECT_NEAR(rects[0].second.x + 80, kScreenWidth - 8, 1e-3);  // the padding at the start side
    EXPECT_GT(rects[0].second.x, rects[1].second.x);
    EXPECT_GT(rects[1].second.x, rects[2].second.x);
}

TEST(RightToLeft, AGridFillsItsRowsFromTheUpperRight) {
    Scene s;
    GameObject& holder = s.Make("Holder", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 200});
    auto& grid = holder.AddComponent<GridLayoutGroup>();
    grid.cellSize = {80, 50};
    grid.spacing = {10, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&s.Make(("Cell" + std::to_string(i)).c_str(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0},
                                {10, 10}, &holder));
    const auto rects = s.BothWays(cells);
    for (const auto& [ltr, rtl] : rects) ExpectRectNear(rtl, Mirror(ltr), "cell");
    // First row, right to left: 0, 1, 2 from the holder's right edge at 540 − 20.
    EXPECT_NEAR(rects[0].second.x + 80, kScreenWidth - 20, 1e-3);
    EXPECT_NEAR(rects[1].second.x + 80, rects[0].second.x - 10, 1e-3);
    EXPECT_NEAR(rects[3].second.y, rects[0].second.y - 55, 1e-3);
}

struct SliderScene : Scene {
    SliderScene() {
        GameObject& sliderObject = Make("Slider", {0, 0}, {0, 0}, {0, 0}, {100, 400}, {200, 20});
        GameObject& area = Make("Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &sliderObject);
        fill = &Make("Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}, &area);
        fill->AddComponent<Image>();
        sliderObject.AddComponent<Image>();
        slider = &sliderObject.AddComponent<Slider>();
        slider->SetFillRect(RectTransform::Of(*fill));
    }
    void Press(glm::vec2 at) {
        tw.Touch(0, TouchPhase::Began, at);
        tw.Step();
        tw.Touch(0, TouchPhase::Ended, at);
        tw.Step();
    }
    GameObject* fill = nullptr;
    Slider* slider = nullptr;
};

TEST(RightToLeft, ASliderFillsFromTheRightAndAPressNearTheRightIsALowValue) {
    SliderScene s;
    s.SetDirection(LayoutDirection::RightToLeft);
    s.slider->SetValue(0.25f);
    s.canvas.UpdateLayout();
    // The track is mirrored to x 240…440: a quarter filled from its right end.
    ExpectRectNear(UiTestScene::WorldRect(*s.fill), Rect{390, 400, 50, 20}, "fill");
    s.Press({420, 410});
    EXPECT_NEAR(s.slider->value(), 0.1f, 1e-4);
    s.Press({260, 410});
    EXPECT_NEAR(s.slider->value(), 0.9f, 1e-4);

    s.SetDirection(LayoutDirection::LeftToRight);
    s.Press({120, 410});
    EXPECT_NEAR(s.slider->value(), 0.1f, 1e-4);
}

TEST(RightToLeft, AHorizontalFillShowsFromTheRight) {
    Scene s;
    GameObject& bar = s.Make("Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 20});
    Image& image = bar.AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.SetFillAmount(0.3f);
    auto shownSpan = [&] {
        QuadBatch batch;
        s.canvas.BuildDrawList(batch);
        EXPECT_EQ(batch.quads().size(), 1u);
        const Quad& q = batch.quads().front();
        return glm::vec2(q.corners[0].x, q.corners[2].x);
    };
    s.SetDirection(LayoutDirection::RightToLeft);
    const glm::vec2 rtl = shownSpan();
    EXPECT_NEAR(rtl.x, 480, 1e-3);  // the bar at x 340…540, its right 60 shown
    EXPECT_NEAR(rtl.y, 540, 1e-3);
    image.fillFromEnd = true;  // the end of a mirrored bar is its left side
    const glm::vec2 fromEnd = shownSpan();
    EXPECT_NEAR(fromEnd.x, 340, 1e-3);
    EXPECT_NEAR(fromEnd.y, 400, 1e-3);
}

// A strip of `count` 100-wide items in a 300-wide view: content 100 × count wide.
struct StripScene : Scene {
    explicit StripScene(int count = 10) {
        view = &Make("Scroll View", {0, 0}, {0, 0}, {0, 0}, {100, 300}, {300, 100});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        content = &Make("Content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100.0f * static_cast<float>(count), 0}, view);
        auto& layout = content->AddComponent<HorizontalLayoutGroup>();
        layout.childForceExpandWidth = false;
        for (int i = 0; i < count; ++i)
            items.push_back(&Make(("Item" + std::to_string(i)).c_str(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0},
                                  {100, 100}, content));
        scroll = &view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->SetContent(RectTransform::Of(*content));
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        const int steps = static_cast<int>(glm::length(to - from) / 10.0f);
        tw.Touch(0, TouchPhase::Began, from);
        tw.Step();
        for (int i = 1; i <= steps; ++i) {
            tw.Touch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            tw.Step();
        }
        tw.Touch(0, TouchPhase::Ended, to);
        tw.Step();
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> items;
};

TEST(RightToLeft, AStripStartsAtTheRightAndTheContentFollowsTheFinger) {
    StripScene s;
    s.SetDirection(LayoutDirection::RightToLeft);
    s.tw.Step();
    // The view is mirrored to x 140…440; the first item fills its right end.
    ExpectRectNear(UiTestScene::WorldRect(*s.items[0]), Rect{340, 300, 100, 100}, "first item");
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0, 1e-4);
    // Later items are to the left: the finger pulls the content to the right to reach them.
    // (The first 10 px of the finger reach the drag threshold.)
    s.Drag({200, 350}, {410, 350});
    EXPECT_NEAR(UiTestScene::WorldRect(*s.items[0]).x, 340 + 200, 1e-3);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 200.0f / 700.0f, 1e-4);
    // Past the start the clamp holds it at the right end.
    s.Drag({400, 350}, {150, 350});
    EXPECT_NEAR(UiTestScene::WorldRect(*s.items[0]).x, 340, 1e-3);
    s.scroll->SetHorizontalNormalizedPosition(1);
    s.tw.Step();
    ExpectRectNear(UiTestScene::WorldRect(*s.items[9]), Rect{140, 300, 100, 100}, "last item");
}

TEST(RightToLeft, AStripShorterThanItsViewStaysAtTheRight) {
    StripScene s(2);
    s.SetDirection(LayoutDirection::RightToLeft);
    s.tw.Step(3);
    ExpectRectNear(UiTestScene::WorldRect(*s.items[0]), Rect{340, 300, 100, 100}, "first item");
    ExpectRectNear(UiTestScene::WorldRect(*s.items[1]), Rect{240, 300, 100, 100}, "second item");
    // A drag either way springs back to the start, the right end.
    for (float to : {150.0f, 430.0f}) {
        s.Drag({300, 350}, {to, 350});
        s.tw.Step(3);
        EXPECT_NEAR(UiTestScene::WorldRect(*s.items[0]).x, 340, 1e-3) << to;
    }
}

}  // namespace
