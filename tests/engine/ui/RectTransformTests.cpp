// Rect transforms: anchors, pivot, anchored position, size delta and offsets, resolved against
// the parent and carried by the transform.
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.width, w, 1e-3) << what;
    EXPECT_NEAR(r.height, h, 1e-3) << what;
}

}  // namespace

TEST(RectTransform, CanvasSpansTheScreenWithItsCentreAtTheMiddle) {
    UiTestScene s;
    // The local rect is measured from the pivot, here the canvas centre, hence the negative
    // corner; the world rect starts at the screen's lower left corner.
    ExpectRect(s.canvas.rectTransform()->rect(), -270, -480, 540, 960);
    ExpectRect(UiTestScene::WorldRect(s.canvasObject), 0, 0, 540, 960);
}

TEST(RectTransform, AnchorsPivotPositionAndSizeGiveTheRectAndOffsets) {
    UiTestScene s;
    auto& o = s.Make("o", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {10, -5}, {20, 100});
    RectTransform& rt = *RectTransform::Of(o);
    // Width: half the parent's 540 plus 20; the pivot at the top left puts the rect below it.
    ExpectRect(rt.rect(), 0, -100, 290, 100);
    // The pivot lands at x 0.25 × 540 + 10 = 145 and y 480 − 5 = 475, and the rect hangs 100 below
    // it.
    ExpectRect(rt.WorldRect(), 145, 375, 290, 100);
    // The lower offset is the anchored position minus pivot × size delta: (10 − 0, −5 − 100).
    // Adding the size delta (20, 100) gives the upper one.
    EXPECT_EQ(rt.offsetMin(), glm::vec2(10, -105));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(30, -5));
    // The transform carries the pivot: anchor point (-135, 0) from the canvas centre, plus (10, -5).
    EXPECT_EQ(glm::vec2(o.transform().localPosition()), glm::vec2(-125, -5));
}

TEST(RectTransform, SettingOneOffsetKeepsTheOtherEdge) {
    UiTestScene s;
    auto& o = s.Make("o", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {10, -5}, {20, 100});
    RectTransform& rt = *RectTransform::Of(o);
    // The size delta is always the upper offset minus the lower: (30 − 0, −5 + 200) = (30, 195).
    // The anchored position has to change with it, or the upper edge would move.
    rt.SetOffsetMin({0, -200});
    EXPECT_EQ(rt.offsetMax(), glm::vec2(30, -5));
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(30, 195));
    ExpectRect(rt.WorldRect(), 135, 280, 300, 195);
    rt.SetOffsetMax({0, 0});
    EXPECT_EQ(rt.offsetMin(), glm::vec2(0, -200));
    ExpectRect(rt.WorldRect(), 135, 280, 270, 200);
}

TEST(RectTransform, EqualOffsetsShiftAStretchedPanelSideways) {
    UiTestScene s;
    auto& panel = s.Make("panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& rt = *RectTransform::Of(panel);
    // Between the two calls the panel is 1080 wide, as only its left edge has moved; the second
    // call brings it back to 540.
    rt.SetOffsetMin({-540, 0});
    rt.SetOffsetMax({-540, 0});
    ExpectRect(rt.WorldRect(), -540, 0, 540, 960);
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    ExpectRect(rt.WorldRect(), 0, 0, 540, 960);
}

TEST(RectTransform, TopBarHangsDownByItsOwnHeight) {
    // 0.4 inch at 320 dpi: 128 pixels high, anchored position (0, -64).
    UiTestScene s(540, 960, 320);
    // The pivot is in the middle, so the bar must go down by half its height to touch the top
    // edge: centre at 960 − 64 = 896, bottom at 832.
    auto& bar = s.Make("bar", {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -64}, {0, 128});
    ExpectRect(UiTestScene::WorldRect(bar), 0, 832, 540, 128);
}

TEST(RectTransform, ChildrenFollowWhenTheParentResizes) {
    UiTestScene s;
    auto& parent = s.Make("p", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    // Anchored from the parent's horizontal middle to its right edge, with no size of its own, so
    // it covers the right half at whatever size the parent has.
    auto& child = s.Make("c", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, &parent);
    ExpectRect(UiTestScene::WorldRect(child), 100, 0, 100, 100);
    RectTransform::Of(parent)->SetSizeDelta({400, 50});
    ExpectRect(UiTestScene::WorldRect(child), 200, 0, 200, 50);
    // And when the screen itself changes.
    auto& full = s.Make("full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    s.tw.input().SetScreen(1080, 1920, 160);
    s.canvas.UpdateLayout();
    ExpectRect(UiTestScene::WorldRect(full), 0, 0, 1080, 1920);
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiTestScene s;
    auto& o = s.Make("o", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {10, -5}, {20, 100});
    RectTransform& rt = *RectTransform::Of(o);
    (void)rt.rect();
    // The local origin is the canvas centre, x 270, while the anchor point for this pivot is at x
    // 135, so the anchored position reads 270 − 135 = 135.
    o.transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(135, 0));
    // The pivot is the top-left corner, so the rect covers y 300…400 below the point given.
    o.transform().SetPosition({300, 400, 0});  // world = screen pixels
    ExpectRect(rt.WorldRect(), 300, 300, 290, 100);
    // A later size change keeps the moved pivot where it was put.
    rt.SetSizeDelta({0, 100});
    ExpectRect(rt.WorldRect(), 300, 300, 270, 100);
}

TEST(RectTransform, SizeWithCurrentAnchorsIgnoresTheSpan) {
    UiTestScene s;
    auto& o = s.Make("o", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& rt = *RectTransform::Of(o);
    // The size delta makes up the difference from the anchor span, which is 270 × 960 here, so it
    // turns negative: 100 − 270 = −170.
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, 50);
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(100 - 270, 50 - 960));
    ExpectRect(rt.WorldRect(), 220, 455, 100, 50);
}

TEST(RectTransform, ScaleAndRotationApplyToTheWorldCorners) {
    UiTestScene s;
    auto& o = s.Make("o", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // Scaling works about the pivot, here the centre at (270, 480): 100 × 50 becomes 50 × 100
    // around the same point.
    o.transform().SetLocalScale({0.5f, 2, 1});
    ExpectRect(UiTestScene::WorldRect(o), 245, 430, 50, 100);
    o.transform().SetLocalScale({1, 1, 1});
    // A quarter turn swaps the sides, so the same world rect is expected as from the scaling; the
    // scale was reset first so that only the rotation counts.
    o.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(UiTestScene::WorldRect(o), 245, 430, 50, 100);
}

TEST(RectTransform, PixelAdjustedRectHasWholePixelCorners) {
    UiTestScene s;
    // One canvas unit is now 1.5 pixels, so the 540 × 960 screen measures 360 × 640 units.
    s.canvasObject.GetComponent<CanvasScaler>()->scaleFactor = 1.5f;
    s.canvas.UpdateLayout();
    ExpectRect(s.canvas.rectTransform()->rect(), -180, -320, 360, 640);
    auto& o = s.Make("o", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.1f, 0.2f}, {100.3f, 50.2f});
    // Screen corners (194.925, 442.65) and (345.375, 517.95) round to (195, 443) and (345, 518).
    const Rect r = s.canvas.PixelAdjustRect(*RectTransform::Of(o));
    // The result is in canvas units from the pivot: the rounded screen corner minus the pivot's
    // screen position (270 + 0.1 × 1.5 = 270.15), divided by the scale.
    ExpectRect(r, (195 - 270.15f) / 1.5f, (443 - 480.3f) / 1.5f, 150 / 1.5f, 75 / 1.5f);
}
