// The play screen's menu of extra buttons in the shell's scene, driven by object name: the
// column it unfolds, its labels, what its buttons send, and touches that reach the surface
// beside the controls and not through them.
#include "app/base/SequinNotifications.h"
#include "app/media/GalleryPanel.h"
#include "tests/app/surface/PlayRig.h"

#include <gtest/gtest.h>

#include <cmath>

using play_test::PlayRig;

namespace {

// Drives the play screen as a player would, by clicking objects by name and stroking across the
// screen, and reads back button heights, icon angle, notifications and turned sequins. Opening or
// folding the menu is animated, so a click is followed by SettleMenu() unless a test looks at the
// movement itself. Distances on the screen are in inches times the input's dpi, which keeps the
// expectations independent of the screen's density. The last tests stroke from a control and from
// a spot near it, to show which touches reach the surface.
constexpr const char* kFree = "colors_blue_red";

// The icon's turn serves as a gauge of the menu: 0 when folded, 45 when open, and between them
// while it moves.
float Degrees(const engine::RectTransform* icon) { return icon->transform().localEulerAngles().z; }

}  // namespace

TEST(PlayMenu, UnfoldsTheColumnInHalfInchStepsTurnsItsIconAndShowsTheDecorations) {
    PlayRig rig;
    rig.Play(kFree);
    ASSERT_TRUE(rig.Active("ExtraButtons"));
    EXPECT_TRUE(rig.ShownExtras().empty()) << "play starts with the menu folded";

    rig.Click("ExtraButtons");
    rig.SettleMenu();
    const std::vector<std::pair<std::string, float>> shown = rig.ShownExtras();
    ASSERT_EQ(shown.size(), 4u);
    const char* order[] = {"ResetButton", "FrontPhotoButton", "BackPhotoButton", "FavoriteButton"};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].first, order[k]);
        // The heights are already divided by the dpi, so the four buttons stand at 0.5, 1, 1.5 and
        // 2 inches.
        EXPECT_NEAR(shown[k].second, 0.5f * static_cast<float>(k + 1), 1e-4f) << order[k];
        EXPECT_NEAR(rig.Extra(order[k]).transform().localScale().x, 1, 1e-5f);
    }
    EXPECT_NEAR(Degrees(rig.menu()._image), 45, 1e-3f);
    for (const char* decoration : {"Up Extra", "Down Extra"}) EXPECT_TRUE(rig.world().Find(decoration)->activeSelf());

    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_TRUE(rig.ShownExtras().empty());
    EXPECT_NEAR(Degrees(rig.menu()._image), 0, 1e-3f);
    for (const char* decoration : {"Up Extra", "Down Extra"}) EXPECT_FALSE(rig.world().Find(decoration)->activeSelf());
}

TEST(PlayMenu, AnOwnDesignShowsNoFavouriteButtonAndTheOthersCloseUp) {
    PlayRig rig;
    SequinJson own = rig.Design(kFree);
    // Clearing this flag is what makes the copy an own design. The new ID keeps it apart from the
    // catalogue design it was copied from.
    own.deafult = false;
    own.ID = "own-1";
    rig.ui().OpenGame(own);
    rig.Settle();
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    const std::vector<std::pair<std::string, float>> shown = rig.ShownExtras();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().first, "BackPhotoButton");
    // Three buttons end at 3 × 0.5 = 1.5 inches, so the hidden button leaves no empty place in the
    // column.
    EXPECT_NEAR(shown.back().second, 1.5f, 1e-4f);
    EXPECT_FALSE(rig.Extra("FavoriteButton").activeSelf());

    // A catalogue design played next has it again.
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    // Ends the first play before the next one starts, so the fourth button has to be brought back
    // for the catalogue design.
    rig.ui().CloseSequin(own.ID, own.category, false, false);
    rig.Settle();
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_EQ(rig.ShownExtras().size(), 4u);
}

TEST(PlayMenu, TheAnimationsTakeTheirLengthSlowedToAThirdAndTheButtonWaitsForThem) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    // 0.15 at a speed of 0.3 is half a second: the icon is on its way, not there.
    rig.Run(R"({"cmd":"seconds","s":0.25})");
    const float midway = Degrees(rig.menu()._image);
    // Half of the half second has passed, so an even turn stands near 22.5 degrees. The wide
    // bounds leave room for a frame more or less.
    EXPECT_GT(midway, 15);
    EXPECT_LT(midway, 30);
    // While the animation runs the button takes no clicks, so a quick second tap cannot start a
    // fold on top of the opening.
    EXPECT_FALSE(rig.Query("ExtraButtons")["interactable"]);
    rig.SettleMenu();
    EXPECT_TRUE(rig.Query("ExtraButtons")["interactable"]);
}

TEST(PlayMenu, FoldingInTheMiddleOfTheOpeningGoesBackFromWhereTheButtonsHadGot) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.Run(R"({"cmd":"frames","n":8})");
    // The favourite button is the highest and travels furthest, up to 2 inches, so it shows a
    // leftover upward move most clearly.
    engine::Transform& top = rig.Extra("FavoriteButton").transform();
    float previous = top.localPosition().y;
    // Makes sure that the button really is on its way. At either end of its path the test would
    // prove nothing.
    ASSERT_GT(previous, 0);
    ASSERT_LT(previous, 2 * rig.world().input().dpi());

    // Called directly, because the menu button cannot be clicked during the opening.
    rig.menu().CloseButton();
    // 40 frames are two thirds of a second, longer than the half-second animation, so the folding
    // has ended when the column is checked.
    for (int frame = 0; frame < 40; ++frame) {
        rig.tw.Step();
        const float y = top.localPosition().y;
        EXPECT_LE(y, previous + 1e-3f) << "frame " << frame << ": the opening's move still pushes it up";
        previous = y;
    }
    EXPECT_TRUE(rig.ShownExtras().empty());
    EXPECT_NEAR(Degrees(rig.menu()._image), 0, 1e-3f);
}

TEST(PlayMenu, EachLabelSlidesOutBesideItsButtonAndBackInWhenTheMenuFolds) {
    PlayRig rig;
    rig.Play(kFree);
    const float dpi = rig.world().input().dpi();
    engine::RectTransform* label = rig.Extra("ResetButton").GetComponent<ButtonInGameDisplay>()->_buttonInfo;
    ASSERT_NE(label, nullptr);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    // The label reaches from 1 inch to 0.45 inch left of its anchors, which makes it 0.55 inch
    // wider than they are, and it is inset by 0.08 inch above and below.
    EXPECT_NEAR(label->offsetMin().x, -dpi, 1e-3f);
    EXPECT_NEAR(label->offsetMax().x, -0.45f * dpi, 1e-3f);
    EXPECT_NEAR(label->offsetMin().y, 0.08f * dpi, 1e-3f);
    EXPECT_NEAR(label->offsetMax().y, -0.08f * dpi, 1e-3f);
    EXPECT_EQ(rig.Query("ResetButton")["children"].size(), 2u);

    rig.Click("ExtraButtons");
    // Seven frames are about 0.117 seconds, just past the tenth of a second that the label needs.
    // The buttons themselves are still moving then.
    rig.Run(R"({"cmd":"frames","n":7})");
    EXPECT_NEAR(label->offsetMin().x, 0, 1e-3f) << "the label is in after a tenth of a second";
    EXPECT_NEAR(label->offsetMax().x, 0, 1e-3f);
}

struct ExtraCase {
    const char* button;
    const char* notification;
};

class PlayMenuButton : public testing::TestWithParam<ExtraCase> {};

TEST_P(PlayMenuButton, SendsItsNotificationOnceWithoutDataAndFoldsTheMenu) {
    const ExtraCase c = GetParam();
    // The app may read the pictures, so the photo buttons' notifications are not held back for
    // the access question.
    shell_test::ShellOptions options = play_test::SeenBefore();
    // Takes a copy of the earlier function before replacing it. Without that copy the flags set by
    // SeenBefore() would be lost, and the first play's menu and tutorial would get in the way.
    options.stored = [seen = options.stored](engine::PlayerPrefs& prefs) {
        seen(prefs);
        prefs.SetInt(GalleryPanel::kAccessKey, 1);
    };
    PlayRig rig(options);
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    // Forgets what starting the play and opening the menu have sent, so that the counts below
    // belong to this click alone.
    rig.recorder->names.clear();
    rig.Click(c.button);
    EXPECT_EQ(rig.recorder->Count(c.notification), 1);
    // Together with the count above this rules out a second notification of another kind.
    EXPECT_EQ(rig.recorder->names.size(), 1u);
    // The menu counts as closed right after the click, while its buttons are still folding. The
    // column is therefore checked only after settling.
    EXPECT_FALSE(rig.menu().isOpen());
    rig.SettleMenu();
    EXPECT_TRUE(rig.ShownExtras().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlayMenuButton,
                         testing::Values(ExtraCase{"ResetButton", SequinNotifications::ResetSequin},
                                         ExtraCase{"FrontPhotoButton", SequinNotifications::PickfromGalleryFront},
                                         ExtraCase{"BackPhotoButton", SequinNotifications::PickfromGalleryBack},
                                         ExtraCase{"FavoriteButton", SequinNotifications::AddToFavorite}));

TEST(PlayMenu, ResetTurnsTheStrokedSequinsBack) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Stroke({40, 600}, {500, 600});
    // Without a turned sequin here, the zero after the reset would mean nothing.
    ASSERT_GT(rig.Turned(), 0);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    rig.Click("ResetButton");
    rig.tw.Step(2);
    EXPECT_EQ(rig.Turned(), 0);
}

// The menu is left open on purpose. Its state has to be reset along with its looks: if it still
// counted as open, the click after the second start would fold it instead of opening it.
TEST(PlayMenu, LeavingPlayWithTheMenuOpenComesBackFolded) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    rig.BackKey();
    rig.Settle();
    rig.Play(kFree);
    EXPECT_TRUE(rig.ShownExtras().empty());
    EXPECT_FALSE(rig.world().Find("Up Extra")->activeSelf());
    EXPECT_NEAR(Degrees(rig.menu()._image), 0, 1e-3f);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_EQ(rig.ShownExtras().size(), 4u);
}

// ---- Touches: the controls take theirs, the surface gets every other ----

TEST(PlayTouches, AStrokeFromTheMenuButtonFlipsNothingAndOneBesideItFlips) {
    PlayRig rig;
    rig.Play(kFree);
    const glm::vec2 menu = rig.Centre("ExtraButtons");
    // Both strokes in this test run 400 pixels to the left, so only the starting point decides
    // whether sequins turn.
    rig.Stroke(menu, menu + glm::vec2(-400, 0));
    EXPECT_EQ(rig.Turned(), 0);
    EXPECT_FALSE(rig.menu().isOpen()) << "a drag away from the button is no tap";

    // Half an inch to the left is enough to be off the button.
    const glm::vec2 beside = menu + glm::vec2(-0.5f * rig.world().input().dpi(), 0);
    rig.Stroke(beside, beside + glm::vec2(-400, 0));
    EXPECT_GT(rig.Turned(), 0);
}

TEST(PlayTouches, WithTheMenuOpenAStrokeFromAnExtraButtonFlipsNothingAndOneFromTheGapFlips) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    const glm::vec2 reset = rig.Centre("ResetButton");
    rig.Stroke(reset, reset + glm::vec2(-400, 0));
    EXPECT_EQ(rig.Turned(), 0);

    // Between the reset and the front photo buttons, and left of the labels.
    const float dpi = rig.world().input().dpi();
    // The buttons are half an inch apart, so a quarter of an inch up lies midway between two of
    // them. The labels reach about an inch to the left, and 1.2 inches clears them.
    const glm::vec2 gap = reset + glm::vec2(-1.2f * dpi, 0.25f * dpi);
    rig.Stroke(gap, gap + glm::vec2(-300, 0));
    EXPECT_GT(rig.Turned(), 0);
}

// Samples the screen every 8 pixels. An invisible graphic that swallowed touches would keep
// strokes from the surface, and this scan would find it and name it.
TEST(PlayTouches, OnlyTheControlsTakeTouchesAnywhereOnTheScreen) {
    PlayRig rig;
    rig.Play(kFree);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    // Every point where the interface would take a touch lies on a button: the header's back
    // button, the menu button or an extra button.
    const int width = rig.world().input().screenWidth(), height = rig.world().input().screenHeight();
    auto* events = engine::EventSystem::Of(rig.world());
    ASSERT_NE(events, nullptr);
    int onControls = 0;
    for (int y = 4; y < height; y += 8)
        for (int x = 4; x < width; x += 8) {
            engine::Graphic* hit = events->Raycast({x, y});
            // Nothing of the interface is hit here, so the touch is left to the surface.
            if (!hit) continue;
            // The hit may be an icon or a text inside a button, so the search climbs the parents
            // until something selectable is found. Reaching the top without one means that a mere
            // decoration takes the touch.
            const engine::GameObject* control = &hit->gameObject();
            while (control && !control->GetComponent<engine::Selectable>()) control = control->parent();
            ASSERT_NE(control, nullptr) << hit->gameObject().name() << " takes the touch at " << x << ", " << y;
            ++onControls;
        }
    // Guards against an empty success: if the raycast hit nothing at all, the loop would pass
    // without checking a single control.
    EXPECT_GT(onControls, 0);
}
