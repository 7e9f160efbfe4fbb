// The widget gallery builds a working page: every widget present, drawn, and bilingual.
#include "app/ui/gallery/WidgetGallery.h"
#include "engine/core/Transform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"
#include "engine/ui/UiRenderPass.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WidgetGallery, ShowsEveryWidgetAndSwitchesToArabic) {
    ASSERT_TRUE(TtfTextRasterizer::InstallDefault());
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    GameObject& canvas = WidgetGallery::Build(tw.world());
    tw.Step(2);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(canvas.GetComponentInChildren<Button>());
    EXPECT_TRUE(canvas.GetComponentInChildren<Slider>());
    EXPECT_TRUE(canvas.GetComponentInChildren<InputField>());
    EXPECT_TRUE(canvas.GetComponentInChildren<ScrollRect>());
    EXPECT_TRUE(canvas.GetComponentInChildren<TriangleColorPicker>());
    UiRenderPass pass;
    EXPECT_GT(pass.Build(tw.world()).quads().size(), 100u);

    GameObject* header = tw.world().Find("Top Header");
    ASSERT_TRUE(header);
    Text* title = header->GetChild(0)->GetComponent<Text>();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->text(), "Widget gallery");
    GameObject* toggle = tw.world().Find("Language");
    ASSERT_TRUE(toggle);
    const glm::vec2 at(toggle->transform().position());
    auto tap = [&] {
        tw.Touch(0, TouchPhase::Began, at);
        tw.Step();
        tw.Touch(0, TouchPhase::Ended, at);
        tw.Step();
    };
    tap();
    EXPECT_EQ(title->text(), ArabicShaper::Shape("معرض الأدوات"));
    EXPECT_EQ(title->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(title->lineSpacing, -1);
    tap();
    EXPECT_EQ(title->text(), "Widget gallery");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleLeft);
}
