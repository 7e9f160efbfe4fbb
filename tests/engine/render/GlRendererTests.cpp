// The GL renderer, headless on SDL's offscreen driver: which face of each sequin is seen, the
// picture across the surface, the background plane, the overlay, and reading the frame back.
#include "tests/engine/render/GlTestScene.h"

#include "engine/render/PngCodec.h"
#include "engine/render/QuadBatch.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>

using namespace engine;
using testing_support::GlTestScene;
using testing_support::kGlHeight;
using testing_support::kGlWidth;

namespace {

// The point is cut to whole pixels, so (20.7, 60.2) reads pixel (20, 60). A refused read becomes a
// default Color32 instead of failing the test at this point.
Color32 PixelAt(GlRenderer& r, glm::vec2 screen) {
    const auto px = r.ReadPixels({static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1});
    return px ? px->GetPixel(0, 0) : Color32{};
}

// Blue is weighed against red alone because the scene's front is pure blue and its back pure red.
// The margin of 60 leaves room for shading, and the sum is an int, so it does not wrap at 255.
bool Bluish(Color32 c) { return c.b > c.r + 60; }
bool Reddish(Color32 c) { return c.r > c.b + 60; }

}  // namespace

// With eight columns one unit apart the centres run from x = -3.5 to 3.5. None lies on x = 0, so
// the sign of x splits the grid into two equal halves, and turning a sequin does not move its
// centre.
TEST(GlRenderer, FlatSequinsShowTheFrontAndTurnedOnesTheBack) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    auto sequins = scene.Grid(8, 14, 1.0f, 0.9f);
    // Turned as a stroke leaves them: the right half all the way over, one in the middle of the
    // left half back to the start angle of a leftward stroke.
    for (GameObject* s : sequins)
        if (s->transform().position().x > 0) s->transform().SetEulerAngles({0, 0, -165});
    // Grid fills row by row, so this is row 3, column 1, at x = -2.5. It lies in the half the loop
    // left flat and must still show the front.
    sequins[3 * 8 + 1]->transform().SetEulerAngles({0, 0, 5});
    scene.Render();
    int checked = 0;
    for (GameObject* s : sequins) {
        // A little off the centre, on the disc in every state.
        const glm::vec3 c = s->transform().position();
        // The offset is about 0.21 from the centre of a disc of radius 0.45. A turn of 165 degrees
        // narrows the disc only to about 0.43 along x, so the point stays on it.
        const glm::vec2 px = scene.world.ScreenOf(c + glm::vec3(0.15f, 0, 0.15f));
        const Color32 seen = PixelAt(*scene.renderer, px);
        if (c.x > 0)
            EXPECT_TRUE(Reddish(seen)) << "turned sequin at " << c.x << "," << c.z << " reads " << int(seen.r) << ","
                                       << int(seen.g) << "," << int(seen.b);
        else
            EXPECT_TRUE(Bluish(seen)) << "flat sequin at " << c.x << "," << c.z << " reads " << int(seen.r) << ","
                                      << int(seen.g) << "," << int(seen.b);
        ++checked;
    }
    // Without this count an empty grid would pass, since the loop would check nothing.
    EXPECT_EQ(checked, 8 * 14);
}

// A disc is 6 % of its radius thick on each side of its plane, and the textile it is sewn on
// shows up to 1.2 radii around its centre, in the plane of its centre.
TEST(GlRenderer, TiltedDiscsCoverExactlyTheirOwnPixelsWithTheFaceTheyTurnToTheEye) {
    // Each pixel's camera ray is intersected with the disc by arithmetic, and the result is
    // compared with the colour drawn there. Pixels near the outline are left unjudged, since a
    // small difference in edge coverage decides them.
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    struct Case { glm::vec3 position; glm::vec3 euler; float size; };
    for (Case c : {Case{{0, 0, 0}, {35, 20, -50}, 4.0f}, Case{{1.5f, 1, 3}, {0, 0, -150}, 2.5f},
                   Case{{-1.5f, -0.5f, -3}, {80, 0, 10}, 3.0f}}) {
        // The cases put the disc at, above and below the height of the origin. The second is
        // turned past a right angle about z, so its back is towards the eye.
        auto& disc = scene.world.world().CreateObject("Disc");
        disc.transform().SetPosition(c.position);
        disc.transform().SetEulerAngles(c.euler);
        disc.transform().SetLocalScale({c.size, 1, c.size});
        disc.AddComponent<MeshRenderer>(MeshKind::Disc, std::vector{scene.front, scene.back});
        scene.Render();
        const auto frame = scene.renderer->ReadPixels({0, 0, kGlWidth, kGlHeight});
        ASSERT_TRUE(frame);
        // In local space the disc lies flat, its rim is 0.5 from the y axis, and y keeps world
        // units because the y scale is 1. The direction is transformed with w = 0 and not
        // normalised, so a ray parameter found here means the same distance as in the world.
        const glm::mat4 toLocal = disc.transform().worldToLocalMatrix();
        const glm::vec3 normal = glm::normalize(disc.transform().up());
        // For size 4 the radius is 2 and the half thickness 0.12.
        const float radius = 0.5f * c.size, halfThickness = 0.06f * radius;
        int inside = 0, wrong = 0;
        for (int y = 0; y < kGlHeight; ++y)
            for (int x = 0; x < kGlWidth; ++x) {
                // The half pixel aims the ray through the pixel's middle rather than its corner.
                const Ray ray = scene.world.camera().ScreenPointToRay({x + 0.5f, y + 0.5f});
                const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1)), d = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
                // Where the ray enters the disc's thickness (on a face, if within 1 of the axis;
                // 1 is the rim), and the nearest it passes to the axis within it.
                const float ta = (-halfThickness - o.y) / d.y, tb = (halfThickness - o.y) / d.y;
                const glm::vec2 q0(o.x, o.z), qd(d.x, d.z);
                // Doubling turns local distance into radii: a ray entering 0.25 from the axis has
                // rho 0.5, and one entering at 0.5 is on the rim.
                const float rho = 2.0f * glm::length(q0 + qd * std::min(ta, tb));
                // The unclamped value is where the ray comes closest to the axis. Clamping keeps
                // it between the two faces, so a steep disc's side is counted as part of the disc.
                const float t = std::clamp(-glm::dot(q0, qd) / glm::dot(qd, qd), std::min(ta, tb), std::max(ta, tb));
                const float rhoThick = 2.0f * glm::length(q0 + qd * t);
                // The textile stays level however the disc is tilted, so its distance is measured
                // where the ray meets the horizontal plane through the centre.
                const glm::vec3 onCloth = ray.origin + ray.direction * ((c.position.y - ray.origin.y) / ray.direction.y);
                const float cloth = glm::length(onCloth - c.position) / radius;
                const Color32 seen = frame->GetPixel(x, y);
                const bool lit = seen.r + seen.g + seen.b > 60;
                // Clearly on a face, the pixel must be lit and carry the colour of that face.
                // Values from 0.85 upwards are too near the rim to judge this way.
                if (rho < 0.85f) {
                    ++inside;
                    // A normal pointing against the ray faces the eye, and then the front colour
                    // is due.
                    const bool front = glm::dot(normal, ray.direction) < 0;
                    wrong += !lit || (front ? !Bluish(seen) : !Reddish(seen));
                } else if (rhoThick > 1.15f && cloth > 1.3f) {
                    // Out here the ray misses the disc's thickness and passes beyond the textile's
                    // 1.2 radii, so the pixel must be dark. Both conditions are needed, because
                    // textile may show where the disc does not.
                    wrong += lit;
                }
            }
        // The disc has to cover a fair number of pixels, or zero wrong ones would prove nothing.
        EXPECT_GT(inside, 100);
        EXPECT_EQ(wrong, 0) << "disc at " << c.position.x << "," << c.position.y << "," << c.position.z;
        // The next case must be alone in the frame, since its arithmetic knows of one disc only.
        scene.world.world().Destroy(disc);
        scene.world.Step();
    }
}

// The first Render has to come before the turns, so that the later frames start from one already
// drawn. Sequins 20 and 21 are neighbours in row 2 and 77 stands apart in row 9, so both adjoining
// and isolated changes are covered.
TEST(GlRenderer, AFrameRedrawnInPartEqualsTheFrameDrawnWhole) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    auto sequins = scene.Grid(8, 14, 1.0f, 0.9f);
    scene.Render();
    // Between frames a few sequins turn, one to an edge-on angle, and one is hidden.
    sequins[20]->transform().SetEulerAngles({0, 0, -165});
    sequins[21]->transform().SetEulerAngles({0, 0, -80});
    sequins[77]->transform().SetEulerAngles({0, 0, -30});
    scene.Render();
    scene.Render();  // and a frame in which nothing changed
    const auto kept = scene.renderer->ReadPixels({0, 0, kGlWidth, kGlHeight});
    // A new renderer has no earlier frame to build on, so its picture is the reference.
    auto fresh = GlRenderer::Create();
    ASSERT_TRUE(fresh);
    fresh->Render(scene.world.world(), scene.world.camera());
    const auto whole = fresh->ReadPixels({0, 0, kGlWidth, kGlHeight});
    ASSERT_TRUE(kept && whole);
    // The comparison is byte for byte, so a single stale pixel around a turned sequin fails it.
    EXPECT_EQ(kept->pixels(), whole->pixels());
    // The turned sequin did change on screen.
    EXPECT_TRUE(Reddish(PixelAt(*fresh, scene.world.ScreenOf(sequins[20]->transform().position() + glm::vec3(0.15f, 0, 0.15f)))));
}

TEST(GlRenderer, ASequinGivenOtherMaterialsIsDrawnWithThem) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    auto sequins = scene.Grid(8, 14, 1.0f, 0.9f);
    scene.Render();
    auto green = std::make_shared<Material>("Green", glm::vec4(0, 1, 0, 1));
    // Only this sequin's list is replaced; its neighbour 41 still holds the shared front and must
    // stay blue. The change comes after a first frame, so the renderer has to notice new materials
    // on a sequin that has not moved.
    sequins[40]->GetComponent<MeshRenderer>()->sharedMaterials = {green};
    scene.Render();
    const glm::vec3 at = sequins[40]->transform().position() + glm::vec3(0.15f, 0, 0.15f);
    const Color32 seen = PixelAt(*scene.renderer, scene.world.ScreenOf(at));
    EXPECT_GT(seen.g, seen.b + 60);
    EXPECT_TRUE(Bluish(PixelAt(*scene.renderer, scene.world.ScreenOf(sequins[41]->transform().position() + glm::vec3(0.15f, 0, 0.15f)))));
}

TEST(GlRenderer, HiddenSequinsAreNotDrawnAndTheBackgroundPlaneShowsBehind) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    auto& bg = scene.world.world().CreateObject("BG");
    // The plane lies one unit below the sequins, so it can be seen only where neither disc nor
    // textile covers it.
    bg.transform().SetPosition({0, -1, 0});
    bg.transform().SetLocalScale({30, 1, 30});
    bg.AddComponent<MeshRenderer>(MeshKind::Plane, std::vector{std::make_shared<Material>("BG", glm::vec4(0, 1, 0, 1))});
    auto sequins = scene.Grid(4, 4, 1.0f, 0.9f);
    sequins[5]->SetActive(false);
    scene.Render();
    const Color32 hidden = PixelAt(*scene.renderer, scene.world.ScreenOf(sequins[5]->transform().position()));
    const Color32 shown = PixelAt(*scene.renderer, scene.world.ScreenOf(sequins[6]->transform().position() + glm::vec3(0.2f, 0, 0)));
    // The outermost discs end at 1.95 and their textile at about 2.04 from the middle, so this
    // point is well clear of both.
    const Color32 outside = PixelAt(*scene.renderer, scene.world.ScreenOf({3.5f, 0, 5.0f}));
    // So strong a green at the hidden sequin's own centre means its textile has gone along with
    // its disc.
    EXPECT_GT(hidden.g, 200);
    EXPECT_LT(hidden.b, 40);
    EXPECT_TRUE(Bluish(shown));
    EXPECT_GT(outside.g, 200);
}

TEST(GlRenderer, FrontPictureIsMappedAcrossTheWholeSurfaceUpright) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    // Row 0 (the bottom of the picture) white, the top row black.
    auto picture = std::make_shared<Texture>(2, 2, Color32{255, 255, 255, 255});
    // Point filtering keeps the two rows from blending, so each sample is plainly from one of
    // them.
    picture->filterMode = FilterMode::Point;
    picture->SetPixel(0, 1, Color32{0, 0, 0, 255});
    picture->SetPixel(1, 1, Color32{0, 0, 0, 255});
    // The scene's front is blue and would tint the picture; white leaves its colours alone.
    scene.front->color = glm::vec4(1);
    scene.front->SetMainTexture(picture);
    auto sequins = scene.Grid(6, 12, 1.0f, 0.9f);
    scene.Render();
    // Both points are disc centres in one column, equally far below and above the middle. The
    // limits are loose because lighting changes the picture's pure white and black.
    const Color32 low = PixelAt(*scene.renderer, scene.world.ScreenOf({0.5f, 0, -3.5f}));
    const Color32 high = PixelAt(*scene.renderer, scene.world.ScreenOf({0.5f, 0, 3.5f}));
    EXPECT_GT(low.r + low.g + low.b, 3 * 110);
    EXPECT_LT(high.r + high.g + high.b, 3 * 60);
}

TEST(GlRenderer, ScreenshotHasTheScreenSize) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.Grid(8, 14, 1.0f, 0.9f);
    scene.Render();
    // The process id keeps test runs side by side from using the same file.
    const auto path = std::filesystem::temp_directory_path() / ("sequins_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(scene.renderer->SaveScreenshot(path.string()));
    const auto shot = PngCodec::Load(path.string());
    // Removed before the checks, so a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kGlWidth);
    EXPECT_EQ(shot->height(), kGlHeight);
}

TEST(GlRenderer, CaptureOfTheCentredSquareReadsFromTheBottomLeft) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.Render();
    const float w = kGlWidth, h = kGlHeight;
    QuadBatch overlay;
    overlay.AddRect({0, 0}, {w / 2, h / 2}, nullptr, {1, 0, 0, 1});          // bottom left red
    overlay.AddRect({w / 2, 0}, {w, h / 2}, nullptr, {0, 1, 0, 1});          // bottom right green
    overlay.AddRect({0, h / 2}, {w / 2, h}, nullptr, {0, 0, 1, 1});          // top left blue
    overlay.AddRect({w / 2, h / 2}, {w, h}, nullptr, {1, 1, 0, 1});          // top right yellow
    // With a 90 × 160 screen this gives side 45, x0 = 23 and y0 = 58. The square spans x 23 to 67
    // and y 58 to 102, so it reaches into all four coloured quarters.
    const int side = kGlWidth / 2, x0 = kGlWidth / 2 - kGlWidth / 4, y0 = kGlHeight / 2 - kGlWidth / 4;
    overlay.AddRect({x0, y0}, {x0 + 1, y0 + 1}, nullptr, {1, 1, 1, 1});      // the square's first pixel
    scene.renderer->DrawQuads(overlay);

    const auto square = scene.renderer->ReadPixels({x0, y0, side, side});
    ASSERT_TRUE(square);
    ASSERT_EQ(square->width(), side);
    ASSERT_EQ(square->height(), side);
    const Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    EXPECT_EQ(square->GetPixel(0, 0), white);
    // Red directly beside and above the white pixel shows that the read starts exactly at x0, y0;
    // a shift by one or a flipped axis would move the marker.
    EXPECT_EQ(square->GetPixel(1, 0), red);
    EXPECT_EQ(square->GetPixel(0, 1), red);
    EXPECT_EQ(square->GetPixel(side - 1, 0), green);
    EXPECT_EQ(square->GetPixel(0, side - 1), blue);
    EXPECT_EQ(square->GetPixel(side - 1, side - 1), yellow);
}

TEST(GlRenderer, OverlayClipCutsQuads) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.Render();
    QuadBatch overlay;
    overlay.PushClip({10, 10}, {40, 40});
    overlay.AddRect({0, 0}, {90, 160}, nullptr, {1, 1, 1, 1});
    // The quad was added while the clip was in force and keeps it, although the clip is popped
    // before drawing.
    overlay.PopClip();
    scene.renderer->DrawQuads(overlay);
    EXPECT_EQ(PixelAt(*scene.renderer, {20, 20}).r, 255);
    // One point lies right of the clip and the next above it, so both limits are tested. The
    // margin allows for a dark background that is not quite black.
    EXPECT_LT(PixelAt(*scene.renderer, {60, 20}).r, 30);
    EXPECT_LT(PixelAt(*scene.renderer, {20, 60}).r, 30);
}

TEST(GlRenderer, ReadingOutsideTheFrameIsRefused) {
    GlTestScene scene;
    ASSERT_TRUE(scene.ready) << scene.platform.error();
    scene.Render();
    testing_support::LogCapture log;
    // Columns 85 to 94 are asked for and the last is 89. The whole read is refused, not trimmed to
    // the part that exists.
    EXPECT_FALSE(scene.renderer->ReadPixels({kGlWidth - 5, 0, 10, 10}));
    EXPECT_TRUE(log.Contains("outside"));
}
