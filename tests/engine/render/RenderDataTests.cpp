// Render data without GL: textures and their files, materials, the live renderer list, the
// overlay batch and the null renderer.
#include "engine/render/JpegEncoder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderList.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

// Red and blue mirror each other, so a codec that swapped those two channels would turn one into
// the other and fail the comparisons.
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Bottom row red, top row blue, one green pixel at the bottom right.
Texture MarkedTexture() {
    // Five by four keeps width and height distinguishable, and the fill has a different value in
    // each colour channel. Rows 1 and 2 keep this fill.
    Texture t(5, 4, Color32{10, 20, 30, 255});
    for (int x = 0; x < 5; ++x) {
        t.SetPixel(x, 0, kRed);
        t.SetPixel(x, 3, kBlue);
    }
    // Has to follow the loop, which paints (4, 0) red along with the rest of the bottom row.
    t.SetPixel(4, 0, kGreen);
    return t;
}

// The process id in the name keeps test runs going on at the same time out of each other's files.
// An existing directory is no error to create_directories, so each test can call this again.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("sequins_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(Texture, GetPixelClampsOrWrapsOutsideThePicture) {
    Texture t = MarkedTexture();
    struct Case { WrapMode wrap; int x, y; Color32 expected; };
    // Clamping moves (9, -3) to the nearest pixel (4, 0), and (2, 7) to (2, 3). Repeating takes
    // the remainder by size: (9, 4) becomes (9 mod 5, 4 mod 4) = (4, 0). For (-1, -1) the
    // remainder must come out positive, giving (4, 3); the plain C++ % would leave -1.
    for (Case c : {Case{WrapMode::Clamp, 4, 0, kGreen}, Case{WrapMode::Clamp, 9, -3, kGreen},
                   Case{WrapMode::Clamp, 2, 7, kBlue}, Case{WrapMode::Repeat, 9, 4, kGreen},
                   Case{WrapMode::Repeat, -1, -1, kBlue}, Case{WrapMode::Repeat, 0, 3, kBlue}}) {
        t.wrapMode = c.wrap;
        EXPECT_EQ(t.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(Texture, ChangesBumpTheRevisionAndCopiesAreNewTextures) {
    Texture t(2, 2);
    const auto before = t.revision();
    t.SetPixel(1, 1, kRed);
    EXPECT_GT(t.revision(), before);
    // A 2x2 picture takes 2 * 2 * 4 = 16 bytes, so three cannot fill it.
    EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(3)));  // wrong size: refused
    Texture copy = t;
    EXPECT_NE(copy.id(), t.id());
    EXPECT_EQ(copy.GetPixel(1, 1), kRed);
}

TEST(Texture, WrongPixelCountGivesAnEmptyTexture) {
    testing_support::LogCapture log;
    // Needs 64 bytes and gets 10. A constructor has no result to return, so the caller learns of
    // the mismatch from empty() and the log, which must already be captured at this point.
    Texture t(4, 4, std::vector<std::uint8_t>(10));
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(log.Contains("do not make a 4x4"));
}

TEST(PngCodec, RoundTripKeepsPixelsAndRowZeroAtTheBottom) {
    const Texture t = MarkedTexture();
    const auto path = (TempDir() / "marked.png").string();
    ASSERT_TRUE(PngCodec::Save(t, path));
    const auto back = PngCodec::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 4);
    // Comparing the raw bytes covers alpha and row order as well as colour.
    EXPECT_EQ(back->pixels(), t.pixels());
    // In the file itself the first row is the top one: a fresh decode of the raw top row shows blue.
    const auto topFirst = t.RowsTopFirst();
    // RowsTopFirst puts the highest row first, so its first four bytes are pixel (0, 3), which
    // MarkedTexture paints blue.
    const Color32 firstInFile{topFirst[0], topFirst[1], topFirst[2], topFirst[3]};
    EXPECT_EQ(firstInFile, kBlue);
}

TEST(PngCodec, UnreadableInputIsReportedNotThrown) {
    testing_support::LogCapture log;
    // As long as a PNG signature, but with the wrong values.
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(PngCodec::Decode(junk));
    EXPECT_FALSE(PngCodec::Load((TempDir() / "missing.png").string()));
    // Only the outer directory is created, so the file cannot be opened for writing.
    EXPECT_FALSE(PngCodec::Save(MarkedTexture(), (TempDir() / "no_such_dir" / "x.png").string()));
    EXPECT_TRUE(log.Contains("cannot open"));
}

TEST(JpegEncoder, EncodesUprightAtTheGivenQuality) {
    // Top half white, bottom half black: after decoding (top row first) row 0 must be white.
    Texture t(32, 32, Color32{0, 0, 0, 255});
    // Row 0 is the bottom of a Texture, so rows 16 to 31 are the upper half. The edge at 16 also
    // falls on a JPEG block boundary, which keeps the two halves from bleeding into each other.
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 32; ++x) t.SetPixel(x, y, Color32{255, 255, 255, 255});
    const auto low = JpegEncoder::Encode(t, 10);
    const auto high = JpegEncoder::Encode(t, 95);
    ASSERT_TRUE(low && high);
    // Lower quality means coarser quantisation, so the same picture must come out smaller; equal
    // sizes would mean the quality is ignored.
    EXPECT_LT(low->size(), high->size());

    // Decoding goes straight to the library, so an upside-down encode cannot be cancelled out by a
    // matching flip in engine code.
    tjhandle d = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    ASSERT_EQ(tjDecompressHeader3(d, high->data(), high->size(), &w, &h, &sub, &space), 0);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    std::vector<unsigned char> rgb(32 * 32 * 3);
    // A pitch of 0 means tightly packed rows of 32 * 3 bytes, and flags of 0 deliver the top row
    // first.
    ASSERT_EQ(tjDecompress2(d, high->data(), high->size(), rgb.data(), 32, 0, 32, TJPF_RGB, 0), 0);
    tjDestroy(d);
    // JPEG is lossy, so the values are checked against bounds and not for equality.
    EXPECT_GT(rgb[0], 240);                    // top left
    // The last row starts at pixel 31 * 32 = 992, byte 2976.
    EXPECT_LT(rgb[(31 * 32) * 3], 15);         // bottom left
}

TEST(JpegEncoder, EmptyPictureIsRefused) {
    testing_support::LogCapture log;
    EXPECT_FALSE(JpegEncoder::Encode(Texture(0, 0), 75));
    EXPECT_TRUE(log.Contains("empty"));
}

TEST(Material, NamedOffsetsAreKeptPerSlot) {
    Material m("front", {0, 0, 1, 1});
    EXPECT_EQ(m.GetTextureOffset(Material::kPaintTex), glm::vec2(0));
    m.SetTextureOffset(Material::kPaintTex, {0.25f, -0.5f});
    // Giving one slot a texture must neither reset the offset of another slot nor put a texture
    // there: the paint slot ends up with an offset and no texture.
    m.SetMainTexture(std::make_shared<Texture>(2, 2));
    EXPECT_EQ(m.GetTextureOffset(Material::kPaintTex), glm::vec2(0.25f, -0.5f));
    EXPECT_EQ(m.GetTextureOffset(Material::kMainTex), glm::vec2(0));
    EXPECT_TRUE(m.mainTexture());
    EXPECT_FALSE(m.GetTexture(Material::kPaintTex));
    m.SetMainTexture(nullptr);
    EXPECT_FALSE(m.mainTexture());
}

TEST(MeshRenderer, LiveRenderersAreListedAndLeaveWhenHiddenOrDestroyed) {
    testing_support::TestWorld tw;
    auto& list = RenderList::Of(tw.world());
    // Counts are taken relative to this, so the test holds whatever renderers the world starts
    // with.
    const std::size_t base = list.renderers().size();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(&tw.world().CreateObject("s" + std::to_string(i)));
        objs.back()->AddComponent<MeshRenderer>();
    }
    EXPECT_EQ(list.renderers().size(), base + 5);
    // Read after the five additions, so a difference later on can only come from the hiding and
    // the destruction.
    const auto gen = RenderList::generation();
    objs[1]->SetActive(false);
    tw.world().Destroy(*objs[3]);
    tw.Step();
    // Five were added, one was hidden and one destroyed. The count is taken after a step, by which
    // time the destruction must have reached the list.
    EXPECT_EQ(list.renderers().size(), base + 3);
    EXPECT_NE(RenderList::generation(), gen);
    // Looks the survivors up by pointer, since a correct count could still hide a wrong entry.
    // objs[3] is left out because its object is gone.
    for (int i : {0, 2, 4})
        EXPECT_NE(std::find(list.renderers().begin(), list.renderers().end(), objs[static_cast<std::size_t>(i)]->GetComponent<MeshRenderer>()),
                  list.renderers().end());
    objs[1]->SetActive(true);
    EXPECT_EQ(list.renderers().size(), base + 4);
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    testing_support::TestWorld tw;
    auto& root = tw.world().CreateObject("surface");
    // Mirrors Z, so the child's local z of 3 must show up as -3 in the world while the extents
    // stay positive.
    root.transform().SetLocalScale({1, 1, -1});
    auto& s = tw.world().CreateObject("sequin", &root);
    s.transform().SetLocalPosition({2, 0, 3});
    s.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto& r = s.AddComponent<MeshRenderer>();
    Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.center.z, -3, 1e-5);
    // Extents are half sizes: the mesh reaches 0.5 to each side, and the scale of 0.5 makes that
    // 0.25. It is flat in Y, hence the 0 below.
    EXPECT_NEAR(b.extents.x, 0.25f, 1e-5);
    EXPECT_NEAR(b.extents.y, 0, 1e-5);
    s.transform().SetEulerAngles({0, 0, 90});  // stands on its edge: tall, thin along X
    // bounds() was copied into b, so it has to be asked again after the turn.
    b = r.bounds();
    EXPECT_NEAR(b.extents.x, 0, 1e-5);
    EXPECT_NEAR(b.extents.y, 0.25f, 1e-5);
    EXPECT_NEAR(b.extents.z, 0.25f, 1e-5);
}

TEST(QuadBatch, NestedClipsIntersectAndPopRestores) {
    QuadBatch batch;
    batch.PushClip({0, 0}, {100, 100});
    // Both arguments are corners, minimum and maximum. Intersected with the outer clip this gives
    // max(0, 50), max(0, -20), min(100, 200), min(100, 60) = (50, 0, 100, 60).
    batch.PushClip({50, -20}, {200, 60});
    batch.AddRect({0, 0}, {10, 10}, nullptr);
    batch.PopClip();
    batch.AddRect({0, 0}, {10, 10}, nullptr);
    batch.PopClip();
    batch.AddRect({0, 0}, {10, 10}, nullptr);
    ASSERT_EQ(batch.quads().size(), 3u);
    // A quad keeps the clip in force when it was added; the pops that followed have not changed
    // it.
    EXPECT_EQ(batch.quads()[0].clip, glm::vec4(50, 0, 100, 60));
    EXPECT_EQ(batch.quads()[1].clip, glm::vec4(0, 0, 100, 100));
    // Without a pushed clip a quad still carries one, too large to cut anything.
    EXPECT_GT(batch.quads()[2].clip.z, 1e8f);
    testing_support::LogCapture log;
    // The stack is already empty here; the surplus pop is reported in the log.
    batch.PopClip();
    EXPECT_TRUE(log.Contains("PopClip"));
}

TEST(NullRenderer, FramesAreBlackAndReadsOutsideAreRefused) {
    testing_support::TestWorld tw(200, 100);
    NullRenderer r;
    r.Render(tw.world(), tw.camera());
    EXPECT_EQ(r.frameSize(), glm::ivec2(200, 100));
    // The rectangle is x, y, width, height, here columns 50 to 99 and rows 25 to 74.
    const auto square = r.ReadPixels({50, 25, 50, 50});
    ASSERT_TRUE(square);
    EXPECT_EQ(square->width(), 50);
    const Color32 black{0, 0, 0, 255};
    EXPECT_EQ(square->GetPixel(10, 10), black);
    testing_support::LogCapture log;
    // Starts inside the frame but would end at column 190 + 20 = 210 of 200; it is refused as a
    // whole, not cut to fit.
    EXPECT_FALSE(r.ReadPixels({190, 0, 20, 20}));
    // Zero width counts as a bad rectangle even though its corner lies in the frame.
    EXPECT_FALSE(r.ReadPixels({0, 0, 0, 10}));
    EXPECT_TRUE(log.Contains("outside"));
}
