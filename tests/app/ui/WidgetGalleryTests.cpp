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

// The steps build on each other: the page starts in English, the first tap turns it Arabic and the
// second turns it back.
TEST(WidgetGallery, ShowsEveryWidgetAndSwitchesToArabic) {
    ASSERT_TRUE(TtfTextRasterizer::InstallDefault());
    testing_support::TestWorld tw;
    // Capturing starts before Build, so messages logged during construction count too.
    testing_support::LogCapture log;
    GameObject& canvas = WidgetGallery::Build(tw.world());
    tw.Step(2);
    // The streamed front() is evaluated only when the expectation fails, which means there is a
    // line to show.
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
    // The toggle is found where it is drawn: the Arabic page is mirrored.
    auto tap = [&] {
        // The position is read anew for each tap because the switch moves the toggle. A frame
        // between press and release lets each phase be handled separately, and the returned point
        // is where the toggle was before the switch.
        const glm::vec2 at(toggle->transform().position());
        tw.Touch(0, TouchPhase::Began, at);
        tw.Step();
        tw.Touch(0, TouchPhase::Ended, at);
        tw.Step();
        return at;
    };
    const glm::vec2 englishAt = tap();
    // The title holds shaped text, so the expected string goes through the shaper as well.
    EXPECT_EQ(title->text(), ArabicShaper::Shape("معرض الأدوات", ArabicShaper::Direction::RightToLeft));
    EXPECT_EQ(title->ShownAlignment(), TextAnchor::MiddleRight);
    EXPECT_EQ(title->lineSpacing, -1);
    // Mirroring on a page 540 wide makes the two positions add up to 540: a toggle at 500 would
    // move to 40.
    EXPECT_NEAR(toggle->transform().position().x, 540 - englishAt.x, 1.0f);

    // The Arabic paragraph wraps with its first words on the top line.
    const Text* paragraph = nullptr;
    // The search uses source(), which is matched against the unshaped wording.
    tw.world().ForEachObject([&](GameObject& o) {
        if (const Text* t = o.GetComponent<Text>(); t && t->source().starts_with("اختر تصميمك")) paragraph = t;
    });
    ASSERT_TRUE(paragraph);
    // With a single line the check below would prove nothing about wrapping.
    ASSERT_GT(paragraph->generator().lines().size(), 1u);
    const TextLine& top = paragraph->generator().lines().front();
    // The first words stand at the end of the right-to-left shaped string, so the top line must be
    // its tail: for 50 units, a line starting at 30 must be 20 long.
    EXPECT_EQ(top.start + top.length, paragraph->text().size());

    tap();
    EXPECT_EQ(title->text(), "Widget gallery");
    EXPECT_EQ(title->ShownAlignment(), TextAnchor::MiddleLeft);
    EXPECT_NEAR(toggle->transform().position().x, englishAt.x, 1.0f);
}
