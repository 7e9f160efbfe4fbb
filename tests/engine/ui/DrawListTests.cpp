// The canvas's draw list: order, visibility, clipping, sliced and filled images.
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/UiRenderPass.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Corners 0 and 2 lie diagonally opposite, as minimum and maximum; this holds only for quads that
// are not rotated.
Rect QuadRect(const Quad& q) { return Rect::MinMax(q.corners[0], q.corners[2]); }

Image& Box(UiTestScene& s, const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, GameObject* parent = nullptr) {
    // Anchors and pivot are all zero, so pos is the offset between the minimum corners of parent
    // and box, and the box keeps its size whatever the parent's.
    Image& img = s.Make(name, {0, 0}, {0, 0}, {0, 0}, pos, size, parent).AddComponent<Image>();
    img.SetColor(color);
    return img;
}

}  // namespace

TEST(DrawList, GraphicsInTreeOrderSkippingHiddenOnes) {
    UiTestScene s;
    Box(s, "back", {0, 0}, {100, 100}, {1, 0, 0, 1});
    auto& mid = Box(s, "mid", {10, 10}, {50, 50}, {0, 1, 0, 1});
    Box(s, "child", {5, 5}, {10, 10}, {0, 0, 1, 1}, &mid.gameObject());
    // This and the next two are hidden in different ways: an inactive object, zero alpha and a
    // disabled component. None may leave a quad behind.
    Box(s, "off", {0, 0}, {10, 10}, {1, 1, 1, 1}).gameObject().SetActive(false);
    Box(s, "clear", {0, 0}, {10, 10}, {1, 1, 1, 0});
    Box(s, "disabled", {0, 0}, {10, 10}, {1, 1, 1, 1}).SetEnabled(false);
    UiRenderPass pass;
    const auto& quads = pass.Build(s.tw.world()).quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(quads[2].color, glm::vec4(0, 0, 1, 1));
    // The child's position counts from its parent's corner: 10 + 5 = 15 on both axes.
    EXPECT_EQ(QuadRect(quads[2]), (Rect{15, 15, 10, 10}));
}

TEST(DrawList, RectMasksClipTheirDescendants) {
    UiTestScene s;
    auto& view = Box(s, "view", {100, 100}, {200, 50}, {1, 1, 1, 1});
    view.gameObject().AddComponent<RectMask>();
    // Spans x 250 to 350 on the canvas while the mask ends at 300. Its quad stays in the list and
    // carries the mask's rectangle as its clip.
    Box(s, "item", {150, 0}, {100, 50}, {1, 0, 0, 1}, &view.gameObject());
    Box(s, "after", {0, 0}, {10, 10}, {0, 1, 0, 1});
    UiRenderPass pass;
    const auto& quads = pass.Build(s.tw.world()).quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].clip, glm::vec4(100, 100, 300, 150));
    EXPECT_EQ(quads[2].clip, Quad{}.clip);  // the mask ends with its subtree
}

TEST(DrawList, SlicedImagesKeepTheirCornersAndFilledOnesShowTheirFraction) {
    UiTestScene s;
    Image& panel = Box(s, "panel", {0, 0}, {300, 200}, {1, 1, 1, 1});
    panel.SetSprite(ShapeSprites::RoundedRect(32));  // 66 px picture, 32 px border
    panel.type = Image::Type::Sliced;
    panel.pixelsPerUnitMultiplier = 2;  // corners drawn 16 units wide
    UiRenderPass pass;
    // Takes a copy, unlike the other tests, because the same pass is built again further down and
    // the result reassigned.
    auto quads = pass.Build(s.tw.world()).quads();
    // Three by three pieces, row by row from the minimum corner: 0 and 8 are opposite corners and
    // 4 is the middle, 300 - 2 * 16 = 268 wide and 200 - 2 * 16 = 168 high.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(QuadRect(quads[0]), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(QuadRect(quads[4]), (Rect{16, 16, 268, 168}));
    EXPECT_EQ(QuadRect(quads[8]), (Rect{284, 184, 16, 16}));
    // A sliced bar at 40 %: shorter, with the same rounded ends.
    panel.SetFillAmount(0.4f);
    quads = pass.Build(s.tw.world()).quads();
    // The bar is now 0.4 * 300 = 120 wide, so its last corner starts at 120 - 16 = 104 and keeps
    // its full 16.
    EXPECT_EQ(QuadRect(quads[8]), (Rect{104, 184, 16, 16}));
    // A filled image cuts the picture, from the far end when asked.
    panel.type = Image::Type::Filled;
    // The fill amount is still 0.4. Counted from the far end, the visible part starts at 300 - 120
    // = 180, and the picture is cut at the same fraction, u = 0.6, so it is not squeezed.
    panel.fillFromEnd = true;
    quads = pass.Build(s.tw.world()).quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(QuadRect(quads[0]), (Rect{180, 0, 120, 200}));
    EXPECT_NEAR(quads[0].uvs[0].x, 0.6f, 1e-6);
}

TEST(DrawList, OverrideSpriteWinsOverTheSprite) {
    UiTestScene s;
    Image& img = Box(s, "img", {0, 0}, {10, 10}, {1, 1, 1, 1});
    img.SetSprite(ShapeSprites::Circle(8));
    img.SetOverrideSprite(ShapeSprites::Circle(16));
    UiRenderPass pass;
    // Relies on ShapeSprites handing out the same texture for the same size, since Circle(16) is
    // asked for anew here.
    EXPECT_EQ(pass.Build(s.tw.world()).quads()[0].texture, ShapeSprites::Circle(16)->texture());
    // Clearing the override brings back the sprite set before, which the override must not have
    // replaced.
    img.SetOverrideSprite(nullptr);
    EXPECT_EQ(pass.Build(s.tw.world()).quads()[0].texture, ShapeSprites::Circle(8)->texture());
}
