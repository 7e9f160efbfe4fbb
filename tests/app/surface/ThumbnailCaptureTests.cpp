// The thumbnail of a design being created, in the app's scene: the centred square of the frame
// drawn last, as "/Prev_" + n + ".jpg" in the data directory, recorded as the design's icon, with
// "Preview" counting on. The frame comes from a renderer that hands out a known picture and
// remembers which rectangle was asked for.
#include "app/surface/TakeRevizShot.h"
#include "engine/render/FrameReadback.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecordingRenderer final : public engine::Renderer {
public:
    explicit RecordingRenderer(glm::ivec2 frame) : frame_(frame) {}
    void Render(engine::World&, const engine::Camera&) override {}
    void DrawQuads(const engine::QuadBatch&) override {}
    std::optional<engine::Texture> ReadPixels(const engine::PixelRect& rect) override {
        reads.push_back(rect);
        if (!rect.InsideFrame(frame_)) return std::nullopt;
        return engine::Texture(rect.width, rect.height, engine::Color32{200, 120, 40, 255});
    }
    glm::ivec2 frameSize() const override { return frame_; }

    std::vector<engine::PixelRect> reads;

private:
    glm::ivec2 frame_;
};

struct CaptureRig {
    explicit CaptureRig(int width = 540, int height = 960, std::function<void(engine::PlayerPrefs&)> stored = {})
        : shell({.width = width, .height = height, .stored = std::move(stored)}), renderer({width, height}) {
        engine::FrameReadback::Of(shell.world()).Use(&renderer);
        // The scene's own camera, which carries the capture, is the main one, as in the program.
        shell.tw.camera().gameObject().SetActive(false);
        shell.StartUp();
        shell.scene.rmodel->ResetTempSequin();
    }
    void Capture() { shell.Run(R"({"cmd":"notify","name":"CreateScreenShot"})"); }
    void Frame() { shell.tw.Step(); }
    fs::path File(int n) const { return shell.tw.dataDir() / ("Prev_" + std::to_string(n) + ".jpg"); }
    int Counter() { return shell.tw.services().prefs().GetInt(TakeRevizShot::kCounterKey, -1); }
    std::string Icon() { return shell.scene.rmodel->_tempCreating->Icon; }
    std::optional<engine::Texture> Decoded(int n) {
        const auto bytes = engine::ImageFile::Read(File(n).string());
        if (!bytes) return std::nullopt;
        return engine::JpegDecoder::Decode(*bytes);
    }

    shell_test::ShellRig shell;
    RecordingRenderer renderer;
};

struct SquareCase {
    int width, height;
    engine::PixelRect expected;
};

class CaptureSquare : public ::testing::TestWithParam<SquareCase> {};

// Half the width, centred; the height once the screen is more than twice as wide as high.
TEST_P(CaptureSquare, TheCentredSquareIsReadAndWrittenAtItsSide) {
    const SquareCase c = GetParam();
    CaptureRig rig(c.width, c.height);
    rig.Capture();
    rig.Frame();
    ASSERT_EQ(rig.renderer.reads.size(), 1u);
    const engine::PixelRect read = rig.renderer.reads.front();
    EXPECT_EQ(read.x, c.expected.x);
    EXPECT_EQ(read.y, c.expected.y);
    EXPECT_EQ(read.width, c.expected.width);
    EXPECT_EQ(read.height, c.expected.height);
    EXPECT_TRUE(read.InsideFrame({c.width, c.height}));
    const auto picture = rig.Decoded(0);
    ASSERT_TRUE(picture) << "no readable JPEG at " << rig.File(0);
    EXPECT_EQ(picture->width(), c.expected.width);
    EXPECT_EQ(picture->height(), c.expected.width);
    // The frame's colour survives the encoding at quality 75.
    const engine::Color32 centre = picture->GetPixel(picture->width() / 2, picture->height() / 2);
    EXPECT_NEAR(centre.r, 200, 6);
    EXPECT_NEAR(centre.g, 120, 6);
    EXPECT_NEAR(centre.b, 40, 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptureSquare,
                         ::testing::Values(SquareCase{1080, 1920, {270, 690, 540, 540}},
                                           SquareCase{540, 960, {135, 345, 270, 270}},
                                           SquareCase{960, 540, {240, 30, 480, 480}},
                                           SquareCase{1000, 500, {250, 0, 500, 500}},
                                           SquareCase{1200, 500, {350, 0, 500, 500}},
                                           SquareCase{2400, 300, {1050, 0, 300, 300}}));

TEST(ThumbnailCapture, NothingIsCapturedUntilAskedAndTheCounterStartsAtZero) {
    CaptureRig rig;
    rig.Frame();
    EXPECT_TRUE(rig.renderer.reads.empty());
    EXPECT_EQ(rig.Counter(), 0);
    EXPECT_FALSE(fs::exists(rig.File(0)));
}

TEST(ThumbnailCapture, ThreeCapturesWriteFilesZeroOneTwoAndTheLastIsTheIcon) {
    CaptureRig rig;
    for (int i = 0; i < 3; ++i) {
        rig.Capture();
        rig.Frame();
        EXPECT_EQ(rig.Icon(), "/Prev_" + std::to_string(i) + ".jpg");
    }
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(rig.Decoded(n)) << n;
    EXPECT_FALSE(fs::exists(rig.File(3)));
    EXPECT_EQ(rig.Counter(), 3);
}

TEST(ThumbnailCapture, TwoRequestsBeforeOneFrameWriteOneFile) {
    CaptureRig rig;
    // The drive command steps no frame of its own: both requests wait for the same drawing.
    rig.Capture();
    rig.Capture();
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.renderer.reads.size(), 1u);
    EXPECT_TRUE(fs::exists(rig.File(0)));
    EXPECT_FALSE(fs::exists(rig.File(1)));
    EXPECT_EQ(rig.Counter(), 1);
}

TEST(ThumbnailCapture, AStoredCounterNamesTheNextFile) {
    CaptureRig rig(540, 960, [](engine::PlayerPrefs& prefs) { prefs.SetInt("Preview", 7); });
    rig.Capture();
    rig.Frame();
    EXPECT_TRUE(fs::exists(rig.File(7)));
    EXPECT_EQ(rig.Icon(), "/Prev_7.jpg");
    EXPECT_EQ(rig.Counter(), 8);
}

// A thumbnail that cannot be written leaves the design with its last icon and the counter where
// it was, so the next capture takes the same number.
TEST(ThumbnailCapture, AFailedWriteKeepsThePreviousIconAndTheCounter) {
    CaptureRig rig;
    rig.Capture();
    rig.Frame();
    ASSERT_EQ(rig.Icon(), "/Prev_0.jpg");
    // A folder in the way of the next file: the rename over it fails.
    fs::create_directories(rig.File(1) / "taken");
    testing_support::LogCapture log;
    rig.Capture();
    rig.Frame();
    EXPECT_EQ(rig.Icon(), "/Prev_0.jpg");
    EXPECT_EQ(rig.Counter(), 1);
    EXPECT_TRUE(log.Contains("cannot write the thumbnail /Prev_1.jpg"));
    fs::remove_all(rig.File(1));
    rig.Capture();
    rig.Frame();
    EXPECT_EQ(rig.Icon(), "/Prev_1.jpg");
    EXPECT_TRUE(rig.Decoded(1));
    EXPECT_EQ(rig.Counter(), 2);
}

TEST(ThumbnailCapture, WithoutAFrameToReadNothingIsRecorded) {
    CaptureRig rig;
    engine::FrameReadback::Of(rig.shell.world()).Use(nullptr);
    rig.shell.scene.rmodel->SetTempIconPath("/Prev_4.jpg");
    rig.Capture();
    rig.Frame();
    EXPECT_EQ(rig.Icon(), "/Prev_4.jpg");
    EXPECT_EQ(rig.Counter(), 0);
    EXPECT_FALSE(fs::exists(rig.File(0)));
}

}  // namespace
