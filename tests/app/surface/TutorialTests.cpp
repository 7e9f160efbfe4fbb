// The tutorial overlay: the hand's glide, its jump back, the close on the first touch, and its
// opening after the first play's menu has unfolded and folded.
#include "app/ui/misc/TutorialPanel.h"
#include "tests/app/surface/PlayRig.h"

#include <gtest/gtest.h>

using play_test::PlayRig;

namespace {

shell_test::ShellOptions Screen(int width, int height) {
    shell_test::ShellOptions options = play_test::SeenBefore();
    options.width = width;
    options.height = height;
    return options;
}

TutorialPanel& Tutorial(PlayRig& rig) { return *rig.world().Find("TutorialPanel")->GetComponent<TutorialPanel>(); }

glm::vec2 Hand(TutorialPanel& t) { return t.hand->anchoredPosition(); }

}  // namespace

TEST(Tutorial, TheHandGlidesFromNearTheBottomToTheCentreAndJumpsBackOnTheFramePastTheGlide) {
    PlayRig rig(Screen(1080, 1920));
    TutorialPanel& tutorial = Tutorial(rig);
    tutorial.gameObject().SetActive(true);
    ASSERT_NE(tutorial.hand, nullptr);
    EXPECT_EQ(tutorial.startPosition, glm::vec2(540, 108));
    EXPECT_EQ(tutorial.endPosition, glm::vec2(540, 960));

    // The glide at 0 s and at 0.75 s: the frame of 1/60 s that took it there.
    rig.tw.Step();
    const float step = 1.0f / 60;
    EXPECT_NEAR(tutorial.currentLerp, step, 1e-5f);
    EXPECT_NEAR(Hand(tutorial).y, 108 + 852 * step / 1.5f, 1e-2f);
    rig.tw.Step(44);
    EXPECT_NEAR(tutorial.currentLerp, 0.75f, 1e-4f);
    EXPECT_NEAR(Hand(tutorial).x, 540, 1e-3f);
    EXPECT_NEAR(Hand(tutorial).y, 534, 0.05f);

    // Forward to the frame that carries the glide past 1.5 s: there the hand is at the start.
    float highest = 0;
    int frames = 0;
    while (tutorial.currentLerp > 0.5f && frames < 60) {
        highest = std::max(highest, Hand(tutorial).y);
        rig.tw.Step();
        ++frames;
    }
    ASSERT_LT(frames, 60);
    EXPECT_EQ(tutorial.currentLerp, 0);
    EXPECT_EQ(Hand(tutorial), glm::vec2(540, 108));
    EXPECT_GT(highest, 950) << "the frame before, it had nearly reached the centre";
}

TEST(Tutorial, TheFirstTouchClosesItOnceAndAHeldFingerDoesNotStartTheCloseAgain) {
    PlayRig rig;
    TutorialPanel& tutorial = Tutorial(rig);
    tutorial.gameObject().SetActive(true);
    rig.tw.Step(30);
    engine::GameObject* body = tutorial.Body();
    ASSERT_NEAR(body->transform().localScale().x, 1, 1e-4f);

    // A finger that stays down: the close animation (16 steps) runs once to its end.
    rig.tw.Touch(0, engine::TouchPhase::Began, {270, 300});
    float previous = 1;
    for (int frame = 0; frame < 20 && tutorial.gameObject().activeSelf(); ++frame) {
        rig.tw.Step();
        const float scale = body->transform().localScale().x;
        EXPECT_LE(scale, previous + 1e-5f) << "frame " << frame << ": the close started over";
        previous = scale;
    }
    EXPECT_FALSE(tutorial.gameObject().activeSelf());
    rig.tw.Touch(0, engine::TouchPhase::Ended, {270, 300});
    rig.tw.Step();
}

TEST(Tutorial, TheOverlayLetsTheClosingStrokeThroughToTheSurface) {
    PlayRig rig;
    rig.Play("colors_blue_red");
    Tutorial(rig).gameObject().SetActive(true);
    rig.tw.Step(30);
    rig.Stroke({40, 600}, {500, 600});
    EXPECT_GT(rig.Turned(), 0);
    rig.tw.Step(20);
    EXPECT_FALSE(rig.Active("TutorialPanel"));
}

TEST(FirstPlay, TheMenuUnfoldsAndFoldsByItselfThenTheTutorialShowsOnceForGood) {
    PlayRig rig(shell_test::ShellOptions{});
    engine::PlayerPrefs& prefs = rig.world().services().prefs();
    rig.Play("colors_blue_red");
    EXPECT_EQ(prefs.GetInt("FirstGameOpen"), 1);
    EXPECT_TRUE(rig.menu().isOpen());
    EXPECT_EQ(rig.ShownExtras().size(), 4u);
    EXPECT_FALSE(rig.Active("TutorialPanel")) << "not while the menu is open";

    rig.Run(R"({"cmd":"seconds","s":2.6})");
    EXPECT_FALSE(rig.menu().isOpen());
    EXPECT_TRUE(rig.ShownExtras().empty());
    EXPECT_TRUE(rig.Active("TutorialPanel"));
    EXPECT_EQ(prefs.GetInt(InGamePanel::kTutorialShownKey), 1);
    rig.Stroke({40, 600}, {500, 600});
    rig.tw.Step(20);
    EXPECT_FALSE(rig.Active("TutorialPanel"));

    // The next play: the menu stays folded, and folding it brings no tutorial.
    rig.BackKey();
    rig.Settle();
    rig.Play("colors_blue_red");
    EXPECT_FALSE(rig.menu().isOpen());
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_FALSE(rig.Active("TutorialPanel"));
}

TEST(FirstPlay, FoldingTheMenuFirstBringsTheTutorialAtOnce) {
    PlayRig rig(shell_test::ShellOptions{});
    rig.Play("colors_blue_red");
    rig.SettleMenu();
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_TRUE(rig.Active("TutorialPanel"));
    rig.Run(R"({"cmd":"seconds","s":2})");
    EXPECT_TRUE(rig.Active("TutorialPanel")) << "the first open's own fold comes to nothing";
}
