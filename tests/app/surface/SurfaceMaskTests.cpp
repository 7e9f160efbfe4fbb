// Shape masks: sampling over the recorded grid (row 0 at the bottom, clamped edges, black is
// outside whatever its alpha), the permanent mask of playable designs and the reversible mask
// of the editing surface.
#include "app/surface/ColorizeGrid.h"
#include "app/surface/DestroyUnwanted.h"
#include "app/surface/TempMaskSequin.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace surface_test {
namespace {

// The negative Z mirrors the children: one at local z = 1 lies at world z = -1.
constexpr glm::vec3 kBase{1, 1, -1};
// Grid places the sequins with this spacing and ColumnOf and RowOf divide by it, so they have to
// share it.
constexpr float kPitch = 0.33f;

// A bare surface of base scale with a columns × rows grid of sequins in the X–Z plane.
engine::GameObject& Grid(engine::World& world, int columns, int rows) {
    // The grid is centred on the origin: with 10 columns, x runs from -4.5 · 0.33 = -1.485 to
    // 1.485. Zero columns or rows give a root without children.
    engine::GameObject& root = world.CreateObject("Grid");
    root.transform().SetLocalScale(kBase);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            world.CreateObject("Sequin", &root)
                .transform()
                .SetLocalPosition({(static_cast<float>(c) - 0.5f * static_cast<float>(columns - 1)) * kPitch, 0.0f,
                                   (static_cast<float>(r) - 0.5f * static_cast<float>(rows - 1)) * kPitch});
    return root;
}

// Undoes the placement in Grid: x = -1.485 with 10 columns gives -4.5 + 4.5 = 0. Rounding absorbs
// the float error that a plain cast would turn into the column below. It holds only while the
// surface keeps its X scale of 1.
int ColumnOf(const engine::GameObject& sequin, int columns) {
    return static_cast<int>(std::lround(sequin.transform().position().x / kPitch + 0.5f * static_cast<float>(columns - 1)));
}
// Reads world z, so the mirroring counts: of 6 rows, the one created first has local z = -0.825,
// world z = 0.825, and comes out as row 5, the top.
int RowOf(const engine::GameObject& sequin, int rows) {
    return static_cast<int>(std::lround(sequin.transform().position().z / kPitch + 0.5f * static_cast<float>(rows - 1)));
}

// In child order, so two results can be compared sequin by sequin as long as both surfaces still
// have their full set of children.
std::vector<bool> ActiveFlags(const engine::GameObject& surface) {
    std::vector<bool> out;
    for (const auto& c : surface.children()) out.push_back(c->activeSelf());
    return out;
}

TEST(TempMaskSequin, TwoByTwoMaskHidesTheLeftFiveColumnsOfATenByTenGrid) {
    testing_support::TestWorld tw;
    engine::GameObject& grid = Grid(tw.world(), 10, 10);
    auto& mask = grid.AddComponent<TempMaskSequin>();
    // Only the left pixel column is black. Ten grid columns over two pixels put columns 0 to 4 on
    // it and 5 to 9 on the white one.
    mask.ColorMap = Picture("Half", 2, 2, [](int x, int) {
        return x == 0 ? engine::Color32{0, 0, 0, 255} : engine::Color32{255, 255, 255, 255};
    });
    // Called directly, so the result can be checked without a frame passing.
    mask.MaskShape();
    for (const auto& s : grid.children())
        EXPECT_EQ(s->activeSelf(), ColumnOf(*s, 10) >= 5) << "column " << ColumnOf(*s, 10);
}

TEST(TempMaskSequin, RowZeroOfTheMaskIsTheBottomOfTheGrid) {
    testing_support::TestWorld tw;
    engine::GameObject& grid = Grid(tw.world(), 6, 6);
    auto& mask = grid.AddComponent<TempMaskSequin>();
    // Three pixel rows over six grid rows make two grid rows per pixel, so the white bottom row
    // keeps rows 0 and 1.
    mask.ColorMap = Picture("Bottom", 3, 3, [](int, int y) {
        return y == 0 ? engine::Color32{255, 255, 255, 255} : engine::Color32{0, 0, 0, 255};
    });
    mask.MaskShape();
    // World +Z is up on the screen; the base scale mirrors local Z, so rows are judged in world.
    for (const auto& s : grid.children()) EXPECT_EQ(s->activeSelf(), RowOf(*s, 6) < 2) << "row " << RowOf(*s, 6);
}

struct PixelCase {
    engine::Color32 pixel;
    bool inside;
};
class MaskPixel : public testing::TestWithParam<PixelCase> {};

TEST_P(MaskPixel, OnlyPureBlackIsOutsideWhateverTheAlpha) {
    const PixelCase c = GetParam();
    testing_support::TestWorld tw;
    engine::GameObject& grid = Grid(tw.world(), 4, 3);
    auto& mask = grid.AddComponent<TempMaskSequin>();
    // With a single pixel, all sequins sample the same colour wherever they lie, so the case
    // depends on the pixel alone.
    mask.ColorMap = Picture("One", 1, 1, [&](int, int) { return c.pixel; });
    mask.MaskShape();
    for (const auto& s : grid.children()) EXPECT_EQ(s->activeSelf(), c.inside);
    // The sampled colour ends up opaque even for pixels of alpha 0 or 128, which keeps alpha out
    // of the comparison with black.
    EXPECT_EQ(mask.color.a, 255);
}

// One step in a single channel is enough to be inside, even at alpha 0; black stays outside at
// alpha 0, 128 and 255.
INSTANTIATE_TEST_SUITE_P(Pixels, MaskPixel,
                         testing::Values(PixelCase{{0, 0, 0, 0}, false}, PixelCase{{0, 0, 0, 128}, false},
                                         PixelCase{{0, 0, 0, 255}, false}, PixelCase{{1, 0, 0, 255}, true},
                                         PixelCase{{0, 1, 0, 0}, true}, PixelCase{{0, 0, 1, 255}, true}));

TEST(TempMaskSequin, SingleColumnAndEmptySurfacesDoNotBreakTheMask) {
    testing_support::TestWorld tw;
    // All sequins share one x, so the width of the grid is zero.
    engine::GameObject& column = Grid(tw.world(), 1, 5);
    auto& mask = column.AddComponent<TempMaskSequin>();
    mask.ColorMap = Picture("Left", 2, 1, [](int x, int) {
        return x == 0 ? engine::Color32{255, 255, 255, 255} : engine::Color32{0, 0, 0, 255};
    });
    mask.MaskShape();  // no width to divide: the first column of the picture
    for (const auto& s : column.children()) EXPECT_TRUE(s->activeSelf());

    engine::GameObject& empty = Grid(tw.world(), 0, 0);
    auto& none = empty.AddComponent<TempMaskSequin>();
    none.ColorMap = mask.ColorMap;
    // There are no sequins to take an extent from; the call must cope and record nothing.
    none.MaskShape();
    EXPECT_TRUE(none.originalObjects.empty());
}

TEST(ColorizeGrid, DestroysTheOutsideSequinsOnceThenHandsOverToTheCulling) {
    testing_support::TestWorld tw;
    engine::GameObject& grid = Grid(tw.world(), 10, 10);
    auto& mask = grid.AddComponent<ColorizeGrid>();
    mask.ColorMap = Picture("Half", 2, 2, [](int x, int) {
        // Outside is transparent black here and inside is a very dark red, so neither alpha nor a
        // brightness threshold may decide.
        return x == 0 ? engine::Color32{0, 0, 0, 0} : engine::Color32{10, 0, 0, 255};
    });
    tw.Step();  // starts, masks, removes itself
    // Half of the 100 sequins. They are really destroyed, not hidden as on the editing surface, so
    // the child count itself drops.
    ASSERT_EQ(grid.childCount(), 50u);
    for (const auto& s : grid.children()) EXPECT_GE(ColumnOf(*s, 10), 5);
    EXPECT_EQ(grid.GetComponent<ColorizeGrid>(), nullptr);
    // The culling component is added only at this point, so it works on what the mask has left.
    EXPECT_NE(grid.GetComponent<DestroyUnwanted>(), nullptr);
}

// The editing surface through the controller: each shape maps onto the same full grid.
TEST(TempMaskIt, HeartThenStarThenFullScreenRestoresEverySequinAndTheBaseScale) {
    SurfaceRig rig;
    rig.controller.CreateTempSequin();
    rig.Step(2);
    // The editing surface hides sequins and keeps them as children, so this stays the full number
    // whatever shape follows.
    const std::size_t total = rig.surface()->childCount();

    rig.controller.TempMaskIt("Heart");
    const std::vector<bool> heart = ActiveFlags(*rig.surface());
    EXPECT_LT(rig.ActiveSequins(), total / 2);
    EXPECT_GT(rig.ActiveSequins(), 0u);
    // Half the base scale times the camera factor; the full-screen shape below returns to the
    // plain base scale without the factor.
    EXPECT_EQ(rig.surface()->transform().localScale(), kBase * 0.5f * rig.controller.CalculateFrustum());

    rig.controller.TempMaskIt("Star");
    const std::vector<bool> starAfterHeart = ActiveFlags(*rig.surface());
    EXPECT_NE(starAfterHeart, heart);

    // An empty name stands for the full-screen shape and has to undo both the hiding and the
    // scaling.
    rig.controller.TempMaskIt("");
    EXPECT_EQ(rig.ActiveSequins(), total);
    EXPECT_EQ(rig.surface()->transform().localScale(), kBase);

    // The star of a fresh editing surface is the star that followed the heart.
    SurfaceRig fresh;
    // A second rig that has never had a heart. Equal flags show that a mask starts again from the
    // full grid; if shapes piled up, the star after the heart would be only their overlap.
    fresh.controller.CreateTempSequin();
    fresh.Step(2);
    fresh.controller.TempMaskIt("Star");
    EXPECT_EQ(ActiveFlags(*fresh.surface()), starAfterHeart);
}

TEST(TempMaskIt, AnUnknownMaskIsTheFullScreenShape) {
    SurfaceRig rig;
    // There is no surface yet, so this call also builds the editing one.
    rig.controller.TempMaskIt("Heart");
    const std::size_t total = rig.surface()->childCount();
    // Without hidden sequins at this point, the restored count below would prove nothing.
    ASSERT_LT(rig.ActiveSequins(), total);
    rig.controller.TempMaskIt("NoSuchMask");
    EXPECT_EQ(rig.ActiveSequins(), total);
    EXPECT_EQ(rig.surface()->transform().localScale(), kBase);
}

TEST(TempMaskIt, WithoutASurfaceItBuildsTheEditingSurfaceFirst) {
    SurfaceRig plain;
    plain.controller.TempMaskIt("");
    ASSERT_NE(plain.surface(), nullptr);
    EXPECT_EQ(plain.surface()->name(), "TempSequinSurface");
    // The full-screen shape needs no mask, so no mask component is left on the surface.
    EXPECT_EQ(plain.surface()->GetComponent<TempMaskSequin>(), nullptr);
    EXPECT_EQ(plain.surface()->transform().localScale(), kBase);

    // Uses a rig of its own, because the first one already has a surface and would not take the
    // path that builds it.
    SurfaceRig shaped;
    shaped.controller.TempMaskIt("Heart");
    ASSERT_NE(shaped.surface(), nullptr);
    EXPECT_EQ(shaped.surface()->name(), "TempSequinSurface");
    EXPECT_NE(shaped.surface()->GetComponent<TempMaskSequin>(), nullptr);
    EXPECT_LT(shaped.ActiveSequins(), shaped.surface()->childCount());
}

}  // namespace
}  // namespace surface_test
