// The interface font's lines are tall (rounded Latin beside Arabic letters that reach far up
// and down), and a line that does not fit its rectangle is not drawn at all. Every text the
// built-in views show must keep at least one line, in English and in Arabic, at a phone size.
#include "tests/app/i18n/ChooserRig.h"

#include "app/ui/gallery/WidgetGallery.h"
#include "app/ui/shell/DialogCard.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace i18n_test {
namespace {

// The texts of a world that show something and lose every line to their rectangle.
std::vector<std::string> TextsWithoutALine(engine::World& world) {
    std::vector<std::string> lost;
    world.ForEachObject([&](engine::GameObject& object) {
        engine::Text* text = object.GetComponent<engine::Text>();
        if (!text || !object.activeInHierarchy() || text->text().empty()) return;
        text->UpdateLayout();
        if (text->generator().lines().empty()) lost.push_back(object.name() + " \"" + text->source() + "\"");
    });
    return lost;
}

class TextFit : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    bool Arabic() const { return std::string(GetParam()) == "Arabic"; }
};

TEST_P(TextFit, EveryTextOfTheWidgetGalleryKeepsALine) {
    testing_support::TestWorld test(390, 844, 160);
    engine::GameObject& canvas = WidgetGallery::Build(test.world());
    test.Step(2);
    if (Arabic()) {
        engine::GameObject* toggle = engine::ObjectSearch::Find(canvas, "Language");
        ASSERT_TRUE(toggle);
        toggle->GetComponent<engine::Button>()->onClick.Invoke();
        test.Step();
    }
    EXPECT_EQ(TextsWithoutALine(test.world()), std::vector<std::string>{});
}

TEST_P(TextFit, EveryTextOfTheLanguageChooserAndTheMessageDialogKeepsALine) {
    ChooserRig rig(GetParam());
    rig.Tap(rig.Part("MainButton"));
    DynamicPopUp& dialog = DialogCard::MakeDynamicPopUp(*rig.canvas);
    dialog.gameObject().SetActive(true);
    dialog.OpenPopUp("Title", "Title", "Quit");
    rig.test.StepSeconds(0.5);
    ASSERT_TRUE(rig.ListOpen());
    EXPECT_EQ(TextsWithoutALine(rig.test.world()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::Values("English", "Arabic"));

}  // namespace
}  // namespace i18n_test
