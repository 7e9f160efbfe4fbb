// Transforms: angles read in 0…360, world values through the parent, negative scale.
#include "engine/math/MathUtil.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

// Comparison is exact. The range is half-open, so 360 and -360 both read as 0, while 725 loses two
// turns and reads 5, and -165 gains one and reads 195. Without a parent, the world and local
// readings must agree.
TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case { float set; float read; };
    for (Case c : {Case{-165, 195}, Case{200, 200}, Case{360, 0}, Case{-360, 0}, Case{5, 5}, Case{-0.0f, 0}, Case{725, 5}}) {
        testing_support::TestWorld tw;
        auto& o = tw.world().CreateObject("o");
        o.transform().SetEulerAngles({0, 0, c.set});
        EXPECT_EQ(o.transform().eulerAngles().z, c.read) << c.set;
        EXPECT_EQ(o.transform().localEulerAngles().z, c.read) << c.set;
    }
}

// The parent is scaled but not turned, so setting a world angle and reading it back must lose
// nothing. The expected value comes from NormalizeAngle because an input like -12.345 gives a
// rounded float that is awkward to write out.
TEST(Transform, WorldAnglesUnderUnrotatedScaledParentAreExact) {
    testing_support::TestWorld tw;
    auto& surface = tw.world().CreateObject("surface");
    surface.transform().SetLocalScale({1, 1, -1});
    auto& sequin = tw.world().CreateObject("s", &surface);
    for (float a : {-165.0f, -80.0f, 5.0f, -12.345f}) {
        sequin.transform().SetEulerAngles({0, 0, a});
        EXPECT_EQ(sequin.transform().eulerAngles().z, NormalizeAngle(a));
    }
}

TEST(Transform, NegativeScaleMirrorsChildPositions) {
    testing_support::TestWorld tw;
    auto& surface = tw.world().CreateObject("surface");
    surface.transform().SetLocalScale({1, 1, -1});
    auto& s = tw.world().CreateObject("s", &surface);
    s.transform().SetLocalPosition({2, 0, 3});
    EXPECT_EQ(s.transform().position(), glm::vec3(2, 0, -3));
    // The child is not touched after this line, so its new position must come from the stored
    // local one: 2 * 0.5 = 1 and 3 * -0.5 = -1.5.
    surface.transform().SetLocalScale({0.5f, 0.5f, -0.5f});  // children follow a rescale
    EXPECT_EQ(s.transform().position(), glm::vec3(1, 0, -1.5f));
}

TEST(Transform, WorldSettersGoThroughTheParent) {
    testing_support::TestWorld tw;
    auto& parent = tw.world().CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = tw.world().CreateObject("c", &parent);
    child.transform().SetPosition({10, 0, -4});
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, -4, 1e-4);
    // Rotating by 90° about Y maps local +X onto world -Z; scale 2 halves the local offset.
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-4);
    // The parent already turns 90 degrees about Y, so a world angle of 180 leaves 90 for the local
    // one.
    child.transform().SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(child.transform().eulerAngles().y, 180, 1e-3);
}

TEST(MathUtil, EulerQuaternionRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 195), glm::vec3(90, 0, 0), glm::vec3(350, 5, 181)}) {
        const glm::vec3 back = EulerFromQuat(QuatFromEuler(e));
        const glm::quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        // Rotations are compared instead of angles, since different Euler triples can describe the
        // same turn. A quaternion and its negative are also the same rotation, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}
