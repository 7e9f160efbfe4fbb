// Camera maths against values worked out by hand for the default set-up: 13 units above the
// X–Z plane, looking down, 60° vertical field of view, 540 × 960 pixels.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Projects known points, builds frustum planes and casts a ray through a camera 13 units up, then
// compares the results with trigonometry done by hand. The two constants are the half extents of
// the visible rectangle on the y = 0 plane, so a point at x = kHalfWidth must land on the right
// edge of the screen. They hold only for the default 540 × 960 screen. Every test builds its own
// TestWorld, so nothing carries over from one to the next.
const float kHalfHeight = 13.0f * std::tan(glm::radians(30.0f));  // 7.5055 world units
const float kHalfWidth = kHalfHeight * 540.0f / 960.0f;
}  // namespace

TEST(Camera, WorldToScreenOfKnownPoints) {
    testing_support::TestWorld tw;
    struct Case { glm::vec3 world; glm::vec3 screen; };
    for (Case c : {Case{{0, 0, 0}, {270, 480, 13}}, Case{{kHalfWidth, 0, 0}, {540, 480, 13}},
                   Case{{0, 0, kHalfHeight}, {270, 960, 13}}, Case{{-kHalfWidth, 0, -kHalfHeight}, {0, 0, 13}},
                   Case{{0, 3, 0}, {270, 480, 10}}}) {
        // Screen z is the depth below the camera, so the point at y = 3 gives 13 - 3 = 10.
        // ScreenToWorldPoint needs that depth to undo the projection.
        const glm::vec3 s = tw.camera().WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        const glm::vec3 back = tw.camera().ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, c.world), 0, 1e-4);
    }
}

TEST(Camera, FrustumPlanesLeftFirstWithTheDefaultLeftDistance) {
    testing_support::TestWorld tw;
    const auto planes = tw.camera().CalculateFrustumPlanes();
    EXPECT_NEAR(std::fabs(planes[0].distance), 4.015429f, 1e-5);
    EXPECT_GT(planes[0].normal.x, 0);  // left plane faces right, into the view
    EXPECT_LT(planes[1].normal.x, 0);
    EXPECT_GT(planes[2].normal.z, 0);  // bottom of the screen is world -Z
    EXPECT_LT(planes[3].normal.z, 0);
    EXPECT_LT(planes[4].normal.y, 0);  // near plane faces down, away from the camera
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 13 - 0.3f, 0}), 0, 1e-4);
}

TEST(Camera, WiderScreenMovesTheLeftPlaneOut) {
    testing_support::TestWorld tw(1080, 1440);
    const float t = std::tan(glm::radians(30.0f)) * 1080.0f / 1440.0f;
    // The left plane passes through the camera and leans by an angle whose tangent is t, so it
    // lies 13 * sin(angle) = 13t / sqrt(1 + t²) from the origin. Here t = 0.5774 * 0.75 = 0.433,
    // which gives about 5.17 against 4.02 on the default screen.
    EXPECT_NEAR(std::fabs(tw.camera().CalculateFrustumPlanes()[0].distance), 13 * t / std::sqrt(1 + t * t), 1e-4);
}

TEST(Camera, BoxInFrustum) {
    testing_support::TestWorld tw;
    const auto planes = tw.camera().CalculateFrustumPlanes();
    struct Case { glm::vec3 center; float half; bool inside; };
    // Overlap is enough to count as inside: a centre 0.05 past the right edge still reaches in
    // with its half size of 0.1, while one 0.2 past does not. The box at y = 20 is behind the
    // camera.
    for (Case c : {Case{{0, 0, 0}, 0.1f, true}, Case{{kHalfWidth + 0.05f, 0, 0}, 0.1f, true},
                   Case{{kHalfWidth + 0.2f, 0, 0}, 0.1f, false}, Case{{0, 0, -kHalfHeight - 0.2f}, 0.1f, false},
                   Case{{0, 20, 0}, 0.5f, false}, Case{{0, 0, 100}, 0.5f, false}}) {
        EXPECT_EQ(Camera::TestPlanesAABB(planes, Bounds{c.center, glm::vec3(c.half)}), c.inside)
            << c.center.x << "," << c.center.z;
    }
}

TEST(Physics, RayFromScreenHitsColliderOnNamedLayerOnly) {
    testing_support::TestWorld tw;
    auto& bg = tw.world().CreateObject("Background");
    bg.SetLayer("BG");
    bg.transform().SetPosition({0, -1, 0});
    auto& box = bg.AddComponent<BoxCollider>();
    box.size = {20, 0.01f, 30};
    const Ray ray = tw.camera().ScreenPointToRay({270, 480});
    auto hit = Physics::Raycast(tw.world(), ray, 100, {"BG"});
    ASSERT_TRUE(hit);
    // The top face is at -1 + 0.005 = -0.995, so the distance of 13.995 is measured from the
    // camera itself and not from the near plane.
    EXPECT_NEAR(hit->distance, 14 - 0.005f, 1e-3);
    EXPECT_FALSE(Physics::Raycast(tw.world(), ray, 100, {"Razuz"}));
    EXPECT_FALSE(Physics::Raycast(tw.world(), ray, 5, {"BG"}));
    bg.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(tw.world(), ray, 100, {"BG"}));
}
