// The message dialog drawn by the GL renderer in English and Arabic: a white card with its
// texts and buttons in the middle of a page dimmed by the backdrop, mirrored in Arabic. The pictures are kept in the
// temporary folder for a look ("sequins-dialog-English.png", "sequins-dialog-Arabic.png").
#include "app/ui/shell/DialogCard.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/Widgets.h"
#include "tests/app/i18n/LanguageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kWidth = 540, kHeight = 960;

float Brightness(engine::Color32 c) { return (c.r + c.g + c.b) / 3.0f; }

struct Tables {
    static LocalizationData English() {
        return i18n_test::Table("English", {{"Quit", "Quit"},
                                            {"Quit question", "Are you sure you want to quit the game?"},
                                            {"Yes", "Yes"},
                                            {"Cancel", "Cancel"}});
    }
    static LocalizationData Arabic() {
        return i18n_test::Table("Arabic", {{"Quit", "خروج"},
                                           {"Quit question", "هل أنت متأكد أنك تريد الخروج من اللعبة؟"},
                                           {"Yes", "نعم"},
                                           {"Cancel", "إلغاء"}});
    }
};

class DialogLook : public ::testing::TestWithParam<const char*> {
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
        rig.tables.Write("English", Tables::English());
        rig.tables.Write("Arabic", Tables::Arabic());
        rig.manager->LoadLocalizedText(GetParam());
        camera = &engine::Camera::AddDefault(rig.test.world().CreateObject("Camera"));

        engine::GameObject& canvas = engine::UiObject::CreateCanvas(rig.test.world());
        const engine::UiTheme& theme = engine::UiTheme::Default();
        engine::GameObject& page = engine::UiObject::Create(rig.test.world(), "Page", &canvas);
        engine::UiObject::Fill(page);
        page.AddComponent<engine::Image>().SetColor(theme.background);
        engine::GameObject& row = engine::Widgets::Card(page, "Row", theme);
        engine::UiObject::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-40, 160});
        dialog = &DialogCard::MakeDynamicPopUp(canvas);
    }

    engine::Texture Shot() {
        rig.test.Step();
        renderer->Render(rig.test.world(), *camera);
        pass.Render(rig.test.world(), *renderer);
        auto pixels = renderer->ReadPixels({0, 0, kWidth, kHeight});
        EXPECT_TRUE(pixels);
        return pixels ? std::move(*pixels) : engine::Texture(1, 1);
    }

    engine::Rect RectOf(const char* name) {
        engine::GameObject* o = rig.test.world().Find(name);
        return engine::RectTransform::Of(*o)->WorldRect();
    }

    // The share of pixels in a rectangle that are darker than half white (text strokes).
    static float InkShare(const engine::Texture& shot, engine::Rect r) {
        int ink = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
                if (Brightness(shot.GetPixel(x, y)) < 128) ++ink;
        return all ? static_cast<float>(ink) / static_cast<float>(all) : 0;
    }

    engine::sdl::Platform platform;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::UiRenderPass pass;
    i18n_test::LanguageRig rig;
    engine::Camera* camera = nullptr;
    DynamicPopUp* dialog = nullptr;
};

}  // namespace

TEST_P(DialogLook, ACentredCardOverADimmedPage) {
    const engine::Texture before = Shot();
    dialog->gameObject().SetActive(true);
    dialog->OpenPopUp("Quit", "Quit question", "Yes");
    rig.test.StepSeconds(0.5);
    const engine::Texture after = Shot();
    const auto file = std::filesystem::temp_directory_path() / (std::string("sequins-dialog-") + GetParam() + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));

    // The page around the card dims to about 60 % of its brightness.
    const float page = Brightness(before.GetPixel(20, 20)), dimmed = Brightness(after.GetPixel(20, 20));
    EXPECT_NEAR(dimmed / page, 0.62f, 0.06f) << page << " -> " << dimmed;

    // The card: 2 × 1.25 inches at 160 dpi, centred, white inside its rounded edge.
    const engine::Rect card = RectOf("Panel");
    EXPECT_NEAR(card.width, 320, 0.5f);
    EXPECT_NEAR(card.height, 200, 0.5f);
    EXPECT_NEAR(card.center().x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(card.center().y, kHeight / 2.0f, 0.5f);
    EXPECT_GT(Brightness(after.GetPixel(static_cast<int>(card.x) + 24, static_cast<int>(card.y + card.height / 2))), 250);

    // Every text is drawn inside the card, the title bolder than the body, and the buttons are
    // the theme's pills: the confirm one filled with the accent.
    const engine::Rect title = RectOf("TitleText"), info = RectOf("InfoText");
    EXPECT_GT(InkShare(after, title), 0.02f);
    EXPECT_GT(InkShare(after, info), 0.01f);
    const engine::Rect ok = RectOf("OKButton"), close = RectOf("CloseButton");
    EXPECT_GE(ok.x, card.x);
    EXPECT_LE(ok.max().x, card.max().x);
    EXPECT_FLOAT_EQ(ok.width, close.width);
    // The confirm button stands at the trailing side: the right, or the left in Arabic.
    if (std::string(GetParam()) == "Arabic") EXPECT_LT(ok.x, close.x);
    else EXPECT_GT(ok.x, close.x);
    const engine::Color32 accent = after.GetPixel(static_cast<int>(ok.x) + 12, static_cast<int>(ok.center().y));
    EXPECT_GT(accent.b, accent.g + 60) << "indigo";
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLook, ::testing::Values("English", "Arabic"));
