// The layout helpers: bars, areas and cells sized in inches at the screen's dpi, on screen as
// well as in canvas units, and the two icon animations.
#include "app/ui/misc/BottomSize.h"
#include "app/ui/misc/CoinAnimation.h"
#include "app/ui/misc/LoadingAnimation.h"
#include "app/ui/misc/MidSize.h"
#include "app/ui/misc/ResizeButton.h"
#include "app/ui/misc/SquareSameSize.h"
#include "app/ui/misc/TopSize.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <fmt/core.h>
#include <glm/geometric.hpp>

using engine::GameObject;
using engine::RectTransform;
using ui_test::UiTestScene;

namespace {

// Sizes given in inches are checked in two spaces: the RectTransform's own size and position in
// canvas units, and the world rectangle in screen pixels once the layout has been updated. Bars
// and cells take their size as soon as the component is added, while the middle area and the
// resize button need a frame to start first. A changed targetSize is followed by ReFixSize, and
// the middle area is refitted after the bar it leaves room for. The animation tests advance the
// scene frame by frame and compare angles, distances and the moment the coin object disappears.
const glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};

// Both anchors share one height and span x from 0 to 1, so the width follows the parent and
// sizeDelta.y is the bar's whole height. Only anchor.y is used. The height of 10 is a placeholder
// that the component under test has to replace.
GameObject& Bar(UiTestScene& s, const char* name, glm::vec2 anchor) {
    GameObject& o = s.Make(name, {0, anchor.y}, {1, anchor.y}, {0.5f, 0.5f}, {0, 0}, {0, 10});
    return o;
}

RectTransform& RectOf(const GameObject& o) { return *RectTransform::Of(o); }

}  // namespace

struct BarCase {
    float inches;
    float dpi;
    float height;  // pixels
};

class TopBar : public ::testing::TestWithParam<BarCase> {};

// The pivot is in the middle of the bar, so hanging from the top edge means moving down by half
// the height. With 0.4 inch at 320 dpi the height is 128, the anchored y is -64, and the bar
// covers 832 to 960 on screen. The case of 0 inches leaves an empty bar exactly on the edge.
TEST_P(TopBar, HangsDownByItsHeightAndShowsTheReadout) {
    const BarCase c = GetParam();
    UiTestScene s(540, 960, c.dpi);
    GameObject& o = Bar(s, "Top Header", kTop);
    engine::Text& readout = s.Make("Readout", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &o)
                                .AddComponent<engine::Text>();
    const TopSize& top = o.AddComponent<TopSize>(c.inches, &readout);
    EXPECT_FLOAT_EQ(top.GetSize(), c.height);
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(RectOf(o).anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(RectOf(o).anchoredPosition().y, -c.height / 2);
    s.canvas.UpdateLayout();
    const engine::Rect r = UiTestScene::WorldRect(o);
    EXPECT_FLOAT_EQ(r.max().y, 960);
    EXPECT_FLOAT_EQ(r.min().y, 960 - c.height);
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_EQ(readout.text(), fmt::format(" {} dpi {}", c.height, c.dpi));
}

INSTANTIATE_TEST_SUITE_P(Cases, TopBar,
                         ::testing::Values(BarCase{0.4f, 320, 128}, BarCase{0.4f, 160, 64}, BarCase{0.1f, 480, 48},
                                           BarCase{0, 160, 0}));

TEST(TopSize, TheReadoutShowsFractionalPixels) {
    UiTestScene s(540, 960, 128);
    GameObject& o = Bar(s, "Bar", kTop);
    engine::Text& readout = s.Make("Readout", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &o)
                                .AddComponent<engine::Text>();
    o.AddComponent<TopSize>(0.4f, &readout);
    // 0.4 inch at 128 dpi is 51.2 pixels, so a readout rounded to whole pixels would fail here.
    EXPECT_EQ(readout.text(), " 51.2 dpi 128");
}

TEST(BottomSize, StandsOnTheBottomEdge) {
    UiTestScene s(540, 960, 160);
    GameObject& o = Bar(s, "AdContainer", kBottom);
    BottomSize& bottom = o.AddComponent<BottomSize>();
    EXPECT_FLOAT_EQ(bottom.GetSize(), 128) << "0.8 inch by default";
    EXPECT_FLOAT_EQ(RectOf(o).anchoredPosition().y, 64);
    // 0.3472222 inch at 160 dpi is about 55.56 pixels. The refit has to move the bar as well as
    // resize it: if the anchored y stayed at 64, the lower edge would float about 36 pixels above
    // the bottom.
    bottom.targetSize = 0.3472222f;
    bottom.ReFixSize();
    s.canvas.UpdateLayout();
    const engine::Rect r = UiTestScene::WorldRect(o);
    EXPECT_NEAR(r.min().y, 0, 1e-4f);
    EXPECT_NEAR(r.height, 55.56f, 0.01f);
}

// Under a canvas that keeps physical sizes (2 pixels per unit at 320 dpi) a bar still covers
// its inches on screen.
TEST(BottomSize, KeepsItsInchesUnderAScaledCanvas) {
    UiTestScene s(1080, 1920, 320);
    // The mode is set before the bar is added, because the bar works out its canvas units at that
    // moment. Half an inch at 320 dpi is 160 pixels, which at 2 pixels per unit makes 80 units.
    s.canvasObject.GetComponent<engine::CanvasScaler>()->mode = engine::CanvasScaler::Mode::ConstantPhysicalSize;
    GameObject& o = Bar(s, "AdContainer", kBottom);
    BottomSize& bottom = o.AddComponent<BottomSize>(0.5f);
    EXPECT_FLOAT_EQ(bottom.GetSize(), 80) << "canvas units";
    s.canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(UiTestScene::WorldRect(o).height, 160) << "screen pixels";
}

struct AreaCase {
    bool top, bottom;
    // Measured upwards from the bottom of the 960 pixel screen.
    float yMin, yMax;  // pixels
};

class MiddleArea : public ::testing::TestWithParam<AreaCase> {};

// At 160 dpi the top bar takes 80 pixels and the bottom one 40, leaving 40 to 880. A null bar
// reserves nothing, so the area then reaches that screen edge even though the bar object is still
// in the scene.
TEST_P(MiddleArea, FillsTheSpaceBetweenTheBars) {
    const AreaCase c = GetParam();
    UiTestScene s(540, 960, 160);
    TopSize& top = Bar(s, "Top Header", kTop).AddComponent<TopSize>(0.5f);
    BottomSize& bottom = Bar(s, "AdContainer", kBottom).AddComponent<BottomSize>(0.25f);
    GameObject& area = s.Make("CanvasHolder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.AddComponent<MidSize>(c.top ? &top : nullptr, c.bottom ? &bottom : nullptr);
    s.tw.Step();  // the area fits itself when it starts
    const engine::Rect r = UiTestScene::WorldRect(area);
    EXPECT_FLOAT_EQ(r.min().y, c.yMin);
    EXPECT_FLOAT_EQ(r.max().y, c.yMax);
    EXPECT_FLOAT_EQ(r.width, 540);

    // A refit after the strip changed (the banner's room).
    bottom.targetSize = 0.5f;
    // The strip is refitted before the area, since the area takes its lower edge from the strip's
    // size. Half an inch gives 80 pixels; an area without a bottom bar must stay at 0.
    bottom.ReFixSize();
    area.GetComponent<MidSize>()->ReFixSize();
    s.canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(UiTestScene::WorldRect(area).min().y, c.bottom ? 80 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bars, MiddleArea,
                         ::testing::Values(AreaCase{true, true, 40, 880}, AreaCase{true, false, 0, 880},
                                           AreaCase{false, true, 40, 960}, AreaCase{false, false, 0, 960}));

struct CellCase {
    float screenInches;
    glm::vec2 size;
    bool fixToScreen;
    glm::vec2 expected;  // inches
};

class SquareCell : public ::testing::TestWithParam<CellCase> {};

// The width is limited to the screen less half an inch in total, and the height is left alone. On
// 2.5 inches a 3 inch cell shrinks to 2, on 2.25 inches a 2 inch cell shrinks to 1.75, and on
// 3.375 inches 2 already fits. Without fixToScreen the 3 inches stay, wider than the screen.
TEST_P(SquareCell, KeepsAQuarterInchEachSideOnANarrowScreen) {
    const CellCase c = GetParam();
    UiTestScene s(static_cast<int>(c.screenInches * 160), 960, 160);
    GameObject& o = s.Make("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    SquareSameSize& cell = o.AddComponent<SquareSameSize>(c.size, c.fixToScreen);
    // The component's own size field holds the limited value, not the one passed in.
    EXPECT_FLOAT_EQ(cell.size.x, c.expected.x);
    EXPECT_FLOAT_EQ(cell.size.y, c.expected.y);
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().x, c.expected.x * 160);
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().y, c.expected.y * 160);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SquareCell,
    ::testing::Values(CellCase{2.5f, {3, 1.25f}, true, {2, 1.25f}}, CellCase{2.5f, {3, 1.25f}, false, {3, 1.25f}},
                      CellCase{3.375f, {2, 1.25f}, true, {2, 1.25f}}, CellCase{2.5f, {2, 1.25f}, true, {2, 1.25f}},
                      CellCase{2.25f, {2, 1.25f}, true, {1.75f, 1.25f}}));

TEST(SquareSameSize, ChangeSizeSkipsTheMarginAndActivationAppliesItAgain) {
    UiTestScene s(400, 960, 160);  // 2.5 inches wide
    GameObject& o = s.Make("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    SquareSameSize& cell = o.AddComponent<SquareSameSize>(glm::vec2(1, 1));
    cell.ChangeSize({3, 1.25f});
    // 3 inches at 160 dpi are 480 pixels, more than the 400 of the screen, which shows that no
    // limit was applied.
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().x, 480);
    o.SetActive(false);
    o.SetActive(true);
    // Coming back to active limits the width to 2.5 - 0.5 = 2 inches, or 320 pixels.
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().x, 320);
}

TEST(ResizeButton, BecomesASquareWhenItStarts) {
    UiTestScene s(540, 960, 240);
    // The starting size is deliberately not square, so both sides have to change to reach 96.
    GameObject& o = s.Make("Settings", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 30});
    o.AddComponent<ResizeButton>();
    s.tw.Step();
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().x, 96);
    EXPECT_FLOAT_EQ(RectOf(o).sizeDelta().y, 96);
}

TEST(LoadingAnimation, SpinsClockwiseSixtyDegreesASecond) {
    UiTestScene s;
    GameObject& o = s.Make("Spinner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    o.AddComponent<LoadingAnimation>();
    s.tw.StepSeconds(1);
    // Clockwise turning lowers the z angle, and the angle is read back in the range 0 to 360: -60
    // appears as 300, and after 330 degrees in all it appears as 30.
    EXPECT_NEAR(o.transform().localEulerAngles().z, 300, 0.05f);
    s.tw.StepSeconds(4.5);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 30, 0.05f) << "five and a half seconds: 330 degrees turned";
    // A point to the right of the centre moves down first: clockwise on screen.
    o.transform().SetLocalEulerAngles(glm::vec3(0));
    s.tw.Step();
    EXPECT_LT(o.transform().TransformPoint({1, 0, 0}).y, o.transform().position().y);
}

TEST(LoadingAnimation, RemapMapsOneRangeOntoAnother) {
    EXPECT_FLOAT_EQ(LoadingAnimation::Remap(5, 0, 10, 0, 100), 50);
    // 0 lies halfway between -1 and 1, so the result is halfway between 10 and 20.
    EXPECT_FLOAT_EQ(LoadingAnimation::Remap(0, -1, 1, 10, 20), 15);
    EXPECT_FLOAT_EQ(LoadingAnimation::Remap(3, 1, 2, 0, 1), 2) << "outside the range extrapolates";
    // A target range that runs downwards is allowed: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_FLOAT_EQ(LoadingAnimation::Remap(0.25f, 0, 1, 1, 0), 0.75f);
}

class CoinFlight : public ::testing::Test {
protected:
    // The anchor is the canvas's lower left corner, so the given point is the offset of the coin's
    // centre from there.
    GameObject& Coin(glm::vec2 at) {
        return s.Make("Coin", {0, 0}, {0, 0}, {0.5f, 0.5f}, at, {30, 30});
    }
    UiTestScene s;
};

TEST_F(CoinFlight, WaitsForItsDelayThenAcceleratesToTheTarget) {
    GameObject& o = Coin({100, 100});
    s.canvas.UpdateLayout();
    CoinAnimation& coin = o.AddComponent<CoinAnimation>();
    EXPECT_FALSE(coin.enabled());
    const glm::vec3 start = o.transform().position();
    const glm::vec3 target = start + glm::vec3(300, 600, 0);
    // The component is disabled until the delay has passed. At 0.45 s the coin must not have moved
    // at all, and at 0.55 s it must be enabled and flying.
    coin.InitCoin(target, 0.5f);
    s.tw.StepSeconds(0.45);
    EXPECT_EQ(o.transform().position(), start);

    s.tw.StepSeconds(0.1);
    ASSERT_TRUE(coin.enabled());
    std::vector<float> travelled;
    glm::vec3 last = o.transform().position();
    // The coin has to be still in flight during these ten frames, because its object is destroyed
    // on arrival and the reference would no longer be valid.
    for (int i = 0; i < 10; ++i) {
        s.tw.Step();
        travelled.push_back(glm::distance(o.transform().position(), last));
        last = o.transform().position();
    }
    for (std::size_t i = 1; i < travelled.size(); ++i) EXPECT_GT(travelled[i], travelled[i - 1]) << "frame " << i;

    s.tw.StepSeconds(2);
    // Looked up by name, since the reference held above may not be used once the object is gone.
    EXPECT_EQ(s.tw.world().Find("Coin"), nullptr);
}

TEST_F(CoinFlight, FollowsTheSquareOfItsTime) {
    GameObject& o = Coin({0, 0});
    s.canvas.UpdateLayout();
    CoinAnimation& coin = o.AddComponent<CoinAnimation>(1.0f, 1.0f);
    const glm::vec3 start = o.transform().position();
    coin.InitCoin(start + glm::vec3(600, 0, 0), 0);
    s.tw.Step();  // the delay of 0 ends in the next frame
    ASSERT_TRUE(coin.enabled());
    s.tw.Step(30);  // half a second of flight at speed 1
    // Half the time covers a quarter of the way, 150 of 600. One frame more would give about 160,
    // so the tolerance of 1 also catches a flight that is a single frame off.
    EXPECT_NEAR(o.transform().position().x - start.x, 600 * 0.25f, 1.0f);
}

// The target is about 3.6 units away. The first step only ends the delay and enables the coin; the
// second is its first frame of flight, which finds it close enough and removes it.
TEST_F(CoinFlight, ACoinStartingNearItsTargetIsGoneOnItsFirstActiveFrame) {
    GameObject& o = Coin({200, 200});
    s.canvas.UpdateLayout();
    CoinAnimation& coin = o.AddComponent<CoinAnimation>();
    coin.InitCoin(o.transform().position() + glm::vec3(3, 2, 0), 0);
    s.tw.Step();
    EXPECT_TRUE(coin.enabled());
    s.tw.Step();
    EXPECT_EQ(s.tw.world().Find("Coin"), nullptr);
}
