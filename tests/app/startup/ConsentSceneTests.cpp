// The consent scene: accepted once, then passed straight on at every later start.
#include "tests/app/startup/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsentScene, AFreshStartWaitsForTheUserThenOpensTheMainScene) {
    startup_test::StartUpRig rig;
    rig.Launch("consent");
    rig.Step(30);
    EXPECT_EQ(rig.main.app, nullptr);
    EXPECT_EQ(rig.world().Find("HomePanel"), nullptr);
    engine::Button* accept = rig.ButtonNamed("AcceptButton");
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(rig.ButtonNamed("TermsButton"), nullptr);
    accept->onClick.Invoke();
    EXPECT_EQ(rig.prefs().GetInt("userAgreedGDPR"), 1);
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.world().sceneName(), "SequinScene");
    EXPECT_EQ(rig.ButtonNamed("AcceptButton"), nullptr);
}

TEST(ConsentScene, OnceAcceptedLaterStartsGoStraightOn) {
    startup_test::StartUpRig rig;
    rig.Launch("consent");
    rig.Step();
    rig.ButtonNamed("AcceptButton")->onClick.Invoke();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Launch("consent");
    rig.Step();
    EXPECT_EQ(rig.world().sceneName(), "SequinScene");
    ASSERT_TRUE(rig.UntilStartedUp());
}

TEST(ConsentScene, TheTermsButtonOpensTheConfiguredPageAndAcceptsNothing) {
    startup_test::StartUpRig rig;
    rig.Launch("consent");
    rig.Step();
    rig.ButtonNamed("TermsButton")->onClick.Invoke();
    rig.Step(5);
    EXPECT_EQ(rig.openedLinks, std::vector<std::string>{"http://127.0.0.1:8080/terms"});
    EXPECT_FALSE(rig.prefs().HasKey("userAgreedGDPR"));
    EXPECT_NE(rig.ButtonNamed("AcceptButton"), nullptr);
}

}  // namespace
