// The language chooser drawn by the GL renderer with its list open, in English and in Arabic:
// the chosen language at the leading side of its pill and the arrow at the trailing side, the
// list under the pill with the languages top to bottom in the configured order, each name at
// the leading side of its row; the arrow pointing up while the list is open. The pictures are kept in the temporary folder for a look
// ("sequins-chooser-English.png", "sequins-chooser-Arabic.png").
#include "tests/app/i18n/ChooserRig.h"

#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderPass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace i18n_test {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Where the strokes of a text lie in a rectangle: the share of dark pixels and their mean place.
struct Ink {
    float share = 0;
    float meanX = 0, meanY = 0;
};

Ink InkIn(const engine::Texture& shot, engine::Rect r) {
    int ink = 0, all = 0;
    double sumX = 0, sumY = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x, ++all) {
            const engine::Color32 c = shot.GetPixel(x, y);
            if ((c.r + c.g + c.b) / 3 < 170) {
                ++ink;
                sumX += x;
                sumY += y;
            }
        }
    if (!ink) return {};
    return {static_cast<float>(ink) / static_cast<float>(all), static_cast<float>(sumX / ink), static_cast<float>(sumY / ink)};
}

class ChooserLook : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
        engine::sdl::PlatformOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.dpi = 160;
        options.headless = true;
        options.audio = false;
        ASSERT_TRUE(platform.Init(options)) << platform.error();
        renderer = engine::GlRenderer::Create();
        ASSERT_TRUE(renderer);
        rig.emplace(GetParam());
        camera = &engine::Camera::AddDefault(rig->test.world().CreateObject("Camera"));
        // A page behind, and the chooser inset from the screen's edges as a settings row is.
        engine::GameObject& page = engine::UiObject::Create(rig->test.world(), "Page", rig->canvas);
        engine::UiObject::Fill(page);
        page.AddComponent<engine::Image>().SetColor(engine::UiTheme::Default().background);
        page.SetSiblingIndex(0);
        engine::UiObject::Place(rig->panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-80, 48});
    }

    engine::Texture Shot() {
        rig->test.Step();
        renderer->Render(rig->test.world(), *camera);
        pass.Render(rig->test.world(), *renderer);
        auto pixels = renderer->ReadPixels({0, 0, kWidth, kHeight});
        EXPECT_TRUE(pixels);
        return pixels ? std::move(*pixels) : engine::Texture(1, 1);
    }
    engine::Rect RectOf(const char* name) { return engine::RectTransform::Of(rig->Part(name))->WorldRect(); }
    engine::Rect LabelOf(const char* entry) {
        return engine::RectTransform::Of(rig->Part(entry).GetComponentInChildren<engine::Text>()->gameObject())->WorldRect();
    }
    bool Arabic() const { return std::string(GetParam()) == "Arabic"; }
    // Whether x lies on the leading half of a rectangle (left, or right in Arabic).
    bool Leading(float x, engine::Rect r) const { return Arabic() ? x > r.center().x : x < r.center().x; }

    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::UiRenderPass pass;
    std::optional<ChooserRig> rig;
    engine::Camera* camera = nullptr;
};

TEST_P(ChooserLook, TheOpenListReadsFromTheLeadingSide) {
    rig->Tap(rig->Part("MainButton"));
    ASSERT_TRUE(rig->ListOpen());
    const engine::Texture shot = Shot();
    const auto file = std::filesystem::temp_directory_path() / (std::string("sequins-chooser-") + GetParam() + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));

    const engine::Rect pill = RectOf("MainButton");
    const Ink chosen = InkIn(shot, RectOf("SelectedText"));
    EXPECT_GT(chosen.share, 0.02f);
    EXPECT_TRUE(Leading(chosen.meanX, pill)) << chosen.meanX;
    const engine::Rect arrow = RectOf("Arrow");
    EXPECT_GT(InkIn(shot, arrow).share, 0.02f);
    EXPECT_FALSE(Leading(arrow.center().x, pill)) << arrow.center().x;

    const engine::Rect list = RectOf("SelectLangaugePanle");
    EXPECT_LE(list.max().y, pill.y);
    float above = pill.y;
    for (const char* entry : {"English", "Arabic", "French"}) {
        const engine::Rect row = RectOf(entry);
        EXPECT_LT(row.center().y, above) << entry;
        EXPECT_GE(row.y, list.y) << entry;
        above = row.center().y;
        const Ink name = InkIn(shot, LabelOf(entry));
        EXPECT_GT(name.share, 0.02f) << entry;
        EXPECT_TRUE(Leading(name.meanX, row)) << entry << " at " << name.meanX;
    }
}

TEST_P(ChooserLook, TheArrowPointsUpWhileTheListIsOpenAndDownWhileClosed) {
    // A triangle's ink lies mostly towards its base: below the middle when it points up.
    const engine::Rect arrow = RectOf("Arrow");
    const Ink closed = InkIn(Shot(), arrow);
    rig->Tap(rig->Part("MainButton"));
    const Ink open = InkIn(Shot(), arrow);
    ASSERT_GT(closed.share, 0.02f);
    ASSERT_GT(open.share, 0.02f);
    EXPECT_GT(closed.meanY, arrow.center().y);  // y grows upwards
    EXPECT_LT(open.meanY, arrow.center().y);
    EXPECT_NEAR(closed.meanX, open.meanX, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChooserLook, testing::Values("English", "Arabic"));

}  // namespace
}  // namespace i18n_test
