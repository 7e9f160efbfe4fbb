// Building surfaces from designs: the shared faces, the background plane, the scale of shaped
// designs, one surface at a time, the editing surface, effectors and the scale factor.
#include "app/records/SequinJsonOwnResponse.h"
#include "app/surface/EffectorVal.h"
#include "app/surface/NewSequinLogic.h"
#include "app/surface/SurfaceAssets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace surface_test {
namespace {

// The single value fills all four components, so the expected colour is opaque white, alpha
// included.
constexpr glm::vec4 kWhite{1.0f};
// The scale of an unshaped surface, mirrored along Z. Shaped designs are expected at half of it,
// (0.5, 0.5, -0.5), with the default camera.
constexpr glm::vec3 kBase{1, 1, -1};

glm::vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// One row of the table. The expectations describe the rig after both designs have been built, so
// they also cover what the second build must reset and what it may keep from the first.
struct FaceCase {
    const char* what;
    // Leaves its pictures, background and scale behind in the same rig; nullopt starts from a
    // fresh one.
    std::optional<SequinJson> before;
    SequinJson design;
    glm::vec4 frontColor;
    const char* frontPicture;  // nullptr: none
    glm::vec4 backColor;
    const char* backPicture;
    bool planeShown;
    const char* planePicture;  // checked only when shown
    glm::vec3 scale;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FaceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.what; }

// Takes the design by value and returns the changed copy, so the caller's design keeps its own
// back.
SequinJson WithBack(SequinJson d, Color back, std::string image) {
    d.BackColor = back;
    d.BackImage = std::move(image);
    return d;
}

class SurfaceFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(SurfaceFaces, DesignDecidesFacesBackgroundAndScale) {
    const FaceCase& c = GetParam();
    SurfaceRig rig;
    // The earlier design gets a frame of its own, so the second one replaces a surface that is
    // already in place rather than one from the same frame.
    if (c.before) {
        rig.controller.CreateSequin(&*c.before);
        rig.Step();
    }
    rig.controller.CreateSequin(&c.design);
    rig.Step();
    EXPECT_EQ(rig.front().color, c.frontColor);
    EXPECT_EQ(rig.back().color, c.backColor);
    // A missing texture becomes the text "none", and a nullptr in the table is turned into the
    // same text below. "No picture" can then be compared like a name, without dereferencing null.
    auto name = [](const engine::Material& m) { return m.mainTexture() ? m.mainTexture()->name : std::string("none"); };
    EXPECT_EQ(name(rig.front()), c.frontPicture ? c.frontPicture : "none");
    EXPECT_EQ(name(rig.back()), c.backPicture ? c.backPicture : "none");
    EXPECT_EQ(rig.planeActive(), c.planeShown);
    if (c.planeShown) {
        EXPECT_EQ(name(rig.plane()), c.planePicture);
    }
    // Fatal, because the loop below dereferences the surface.
    ASSERT_NE(rig.surface(), nullptr);
    // Compared with a tolerance because a shaped surface is also multiplied by the computed camera
    // factor, which is only close to 1 for the default screen.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(rig.surface()->transform().localScale()[axis], c.scale[axis], 1e-5f);
}

// The red front and cyan back are given so that the picture rows can prove they are ignored: both
// faces must come out white. Its mask and background also serve as the leftovers for the rows that
// build it first.
const SequinJson kPictureDesign = WithBack(SurfaceRig::Design(Color::Red(), "Smile", "Heart", "1Night"), Color::Cyan(), "Wink");

// The arguments of Design are front colour, face picture, mask and background. Rows that do not
// set a back expect red there.
INSTANTIATE_TEST_SUITE_P(
    Designs, SurfaceFaces,
    testing::Values(
        FaceCase{"green front without picture after a picture design", kPictureDesign,
                 SurfaceRig::Design(Color::Green()), V(Color::Green()), nullptr, V(Color::Red()), nullptr, false, "",
                 kBase},
        FaceCase{"pictures show untinted on both faces", std::nullopt, kPictureDesign, kWhite, "Smile", kWhite, "Wink",
                 true, "1Night", kBase * 0.5f},
        FaceCase{"a full-screen design hides its background", std::nullopt,
                 SurfaceRig::Design(Color::Magenta(), "", "", "1Night"), V(Color::Magenta()), nullptr, V(Color::Red()),
                 nullptr, false, "", kBase},
        FaceCase{"a shaped design without background shows the last picture", kPictureDesign,
                 SurfaceRig::Design(Color::Grey(), "", "Star", ""), V(Color::Grey()), nullptr, V(Color::Red()),
                 nullptr, true, "1Night", kBase * 0.5f},
        FaceCase{"an unknown mask is the full-screen shape", std::nullopt,
                 SurfaceRig::Design(Color::Yellow(), "", "NoSuchMask", "0Black"), V(Color::Yellow()), nullptr,
                 V(Color::Red()), nullptr, false, "", kBase},
        FaceCase{"an unknown face picture leaves the face white and bare", std::nullopt,
                 SurfaceRig::Design(Color::Green(), "NoSuchFace"), kWhite, nullptr, V(Color::Red()), nullptr, false,
                 "", kBase}),
    [](const testing::TestParamInfo<FaceCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "a
        // full-screen design" starts as "a_full_screen_design". Two descriptions that differ only
        // in punctuation would collide.
        std::string n = p.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SurfaceBuild, ADesignWhosePictureIsMissingShowsAnUntintedFaceWithOneWarning) {
    SurfaceRig rig;
    const SequinJson design = WithBack(SurfaceRig::Design(Color::Green(), "NoSuchFace"), Color::Blue(), "");
    // Opened after the rig is set up, so the count below covers the build and the frames after it
    // and nothing earlier.
    testing_support::LogCapture log;
    rig.controller.CreateSequin(&design);
    // The second frame would expose a warning that is repeated per frame instead of given once per
    // build.
    rig.Step(2);
    EXPECT_EQ(rig.front().color, kWhite);
    EXPECT_EQ(rig.front().mainTexture(), nullptr);
    EXPECT_EQ(rig.back().color, V(Color::Blue()));
    // rfind with position 0 can match only at the start of the line, so this counts the lines that
    // begin with "warning".
    const auto warnings = std::count_if(log.lines().begin(), log.lines().end(),
                                        [](const std::string& l) { return l.rfind("warning", 0) == 0; });
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("NoSuchFace"));
}

TEST(SurfaceBuild, TwoBuildsInOneFrameLeaveOneSurface) {
    SurfaceRig rig;
    const SequinJson a = SurfaceRig::Design(Color::Green());
    const SequinJson b = SurfaceRig::Design(Color::Blue(), "", "Heart");
    rig.controller.CreateSequin(&a);
    // Kept only to compare addresses; the second build replaces this object.
    engine::GameObject* first = rig.surface();
    rig.controller.CreateSequin(&b);
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_NE(rig.surface(), first);
    // Destruction takes effect at the end of the frame, so the replaced surface is gone only after
    // this step.
    rig.Step();
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
    rig.controller.CreateTempSequin();
    rig.Step(3);
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
    EXPECT_EQ(rig.surface()->name(), "TempSequinSurface");
}

TEST(SurfaceBuild, WithoutADesignTheDefaultSurfaceIsBuiltWithAWarning) {
    SurfaceRig rig;
    // Shown first, so that the hidden plane below is the work of the default build and not just
    // the starting state.
    rig.controller.ShowHideBackground(true);
    testing_support::LogCapture log;
    rig.controller.CreateSequin(nullptr);
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_EQ(rig.surface()->name(), "SequinSurface");
    EXPECT_FALSE(rig.planeActive());
    EXPECT_TRUE(log.Contains("Default Created! If that's not what u wanted to do then OMG! There's a Bug"));
}

TEST(SurfaceBuild, EditingSurfaceStartsBlueOnRedOverBlackWhateverCameBefore) {
    SurfaceRig rig;
    // Leaves pictures on both faces, another background and half scale, so each check below needs
    // a real reset.
    rig.controller.CreateSequin(&kPictureDesign);
    rig.Step();
    rig.controller.CreateTempSequin();
    EXPECT_EQ(rig.surface()->name(), "TempSequinSurface");
    EXPECT_EQ(rig.front().color, V(Color::Blue()));
    EXPECT_EQ(rig.back().color, V(Color::Red()));
    EXPECT_EQ(rig.front().mainTexture(), nullptr);
    EXPECT_EQ(rig.back().mainTexture(), nullptr);
    EXPECT_TRUE(rig.planeActive());
    ASSERT_NE(rig.plane().mainTexture(), nullptr);
    EXPECT_EQ(rig.plane().mainTexture()->name, "0Black");
    EXPECT_EQ(rig.surface()->transform().localScale(), kBase);
}

TEST(SurfaceBuild, EveryFingerGetsItsEffectorWithReachOne) {
    SurfaceRig rig;
    rig.controller.CreateSequin(nullptr);
    const auto flips = rig.surface()->GetComponents<NewSequinLogic>();
    ASSERT_EQ(flips.size(), rig.registry.Fingers.size());
    // The effectors are paired with the fingers by index, so the order of the components matters
    // and not just their number.
    for (std::size_t i = 0; i < flips.size(); ++i) {
        EXPECT_EQ(flips[i]->Effector, rig.registry.Fingers[i]);
        EXPECT_EQ(rig.registry.Fingers[i]->GetComponent<EffectorVal>()->EffectorDistance, 1.0f);
    }
}

TEST(SurfaceBuild, DestroyingRemovesTheSurfaceAtTheEndOfTheFrame) {
    SurfaceRig rig;
    rig.controller.DestroyCurrentSequin();  // nothing to remove
    rig.controller.CreateSequin(nullptr);
    rig.Step();
    rig.controller.DestroyCurrentSequin();
    // The controller lets go of the surface at once, while the object still counts in the world
    // until the frame ends.
    EXPECT_EQ(rig.surface(), nullptr);
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
    rig.Step();
    EXPECT_EQ(rig.SurfaceObjects(), 0u);
}

TEST(SurfaceBuild, SetBackTextureTakesAFacePictureAndShowsThePlane) {
    SurfaceRig rig;
    rig.controller.SetBackTexture("Wink");
    EXPECT_TRUE(rig.planeActive());
    // Compares pointers: the plane must use the very texture from the list of face pictures, not
    // one with the same name.
    EXPECT_EQ(rig.plane().mainTexture(), rig.registry.SequinImages[1]);
}

TEST(SurfaceBuild, ColourSettersDropThePictureImageSettersWhitenTheFace) {
    SurfaceRig rig;
    // No surface has been built here: the setters work on the shared materials alone. The pictures
    // go on first so that the colour setters have something to drop.
    rig.controller.SetFrontImage("Smile");
    rig.controller.SetBackImage("Wink");
    EXPECT_EQ(rig.front().color, kWhite);
    EXPECT_EQ(rig.front().mainTexture(), rig.registry.SequinImages[0]);
    EXPECT_EQ(rig.back().mainTexture(), rig.registry.SequinImages[1]);
    rig.controller.SetFrontColor(Color::Cyan());
    rig.controller.SetBackColor(Color::Magenta());
    EXPECT_EQ(rig.front().color, V(Color::Cyan()));
    EXPECT_EQ(rig.back().color, V(Color::Magenta()));
    EXPECT_EQ(rig.front().mainTexture(), nullptr);
    EXPECT_EQ(rig.back().mainTexture(), nullptr);
}

// The left plane of a 60° camera 13 units up lies 13·sin(atan(tan 30° · aspect)) from the origin.
struct FrustumCase {
    int width, height;
};
class SurfaceFrustum : public testing::TestWithParam<FrustumCase> {};

TEST_P(SurfaceFrustum, FactorFollowsTheLeftPlaneDistance) {
    const auto [width, height] = GetParam();
    SurfaceRig rig;
    // No step follows, so the factor has to come from the new size at the moment of the call.
    rig.tw.input().SetScreen(width, height, 160);
    const double aspect = static_cast<double>(width) / height;
    const double distance = 13.0 * std::sin(std::atan(std::tan(M_PI / 6) * aspect));
    EXPECT_NEAR(rig.controller.CalculateFrustum(), distance / 4.015429, 1e-4);
}

// For 540x960 the distance is about 4.0154 and the factor 1. 1080x1920 has the same aspect and so
// the same factor, 960x960 gives 6.5 / 4.015429, about 1.619, and 600x1300 about 0.834.
INSTANTIATE_TEST_SUITE_P(Screens, SurfaceFrustum,
                         testing::Values(FrustumCase{540, 960}, FrustumCase{1080, 1920}, FrustumCase{960, 960},
                                         FrustumCase{600, 1300}));

TEST(SurfaceBuild, DefaultCameraGivesFactorOneAndHalfScaledShapes) {
    SurfaceRig rig;
    EXPECT_NEAR(rig.controller.CalculateFrustum(), 1.0f, 1e-5f);
}

TEST(SurfaceBuild, RandomTwoYieldsZeroOneAndTwoOnly) {
    SurfaceRig rig;
    std::set<int> seen;
    // With even draws, the chance that 600 of them miss one of the three values is about 3 ·
    // (2/3)^600, far too small to make the test flaky.
    for (int i = 0; i < 600; ++i) {
        const int r = rig.controller.RandomTwo();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SurfaceBuild, BackgroundPlaneIsHitOnTheBGLayerBehindTheSequins) {
    SurfaceRig rig;
    // The middle of the default 540x960 screen.
    const engine::Ray ray = rig.tw.camera().ScreenPointToRay({270, 480});
    // While the plane is hidden the ray must find nothing on this layer, which shows that the
    // later hit comes from showing it.
    EXPECT_FALSE(engine::Physics::Raycast(rig.world, ray, 100.0f, {SurfaceAssets::kBackgroundLayer}));
    rig.controller.ShowHideBackground(true);
    const auto hit = engine::Physics::Raycast(rig.world, ray, 100.0f, {SurfaceAssets::kBackgroundLayer});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), rig.registry.ShapeBackground);
    // The sequins lie at height 0 and the camera looks down from above, so a negative height is
    // behind them.
    EXPECT_LT(hit->point.y, 0.0f);
    // The plane covers the whole view: the corners hit it too.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(540, 960)})
        EXPECT_TRUE(engine::Physics::Raycast(rig.world, rig.tw.camera().ScreenPointToRay(corner), 100.0f,
                                             {SurfaceAssets::kBackgroundLayer}));
}

}  // namespace
}  // namespace surface_test
