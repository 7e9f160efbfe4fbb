// The consent scene: accepted once, then passed straight on at every later start.
#include "tests/app/startup/StartUpRig.h"

#include "app/i18n/LocalizationManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Checks that the consent scene holds back the main scene until the user accepts, and that the
// answer outlives the run. Launch("consent") enters by the app's own start instead of loading a
// scene by name, and buttons are pressed by invoking their onClick. Acceptance is the stored
// userAgreedGDPR, which the rig carries into the next Launch.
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
    // The second launch keeps the stored acceptance, so a single frame is enough to be in the main
    // scene without a press.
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
    // Checks for the key, not its value: even a stored 0 would count as an answer.
    EXPECT_FALSE(rig.prefs().HasKey("userAgreedGDPR"));
    EXPECT_NE(rig.ButtonNamed("AcceptButton"), nullptr);
}

// The scene stands without the main scene's root, which otherwise loads the language.
TEST(ConsentScene, ShowsItsTextsInTheStoredLanguage) {
    std::map<std::string, std::string> shown;
    for (const std::string language : {"English", "Arabic"}) {
        startup_test::StartUpRig rig;
        // This launch only provides preferences to write to. The language set in them is carried
        // into the next launch, whose scene is the one examined.
        rig.Launch("consent");
        rig.prefs().SetString("Language", language);
        rig.Launch("consent");
        rig.Step(2);
        const engine::GameObject* body = rig.world().Find("BodyText");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->GetComponent<engine::Text>(), nullptr);
        shown[language] = body->GetComponent<engine::Text>()->text();
        EXPECT_NE(shown[language], "Consent text") << language;
        EXPECT_NE(shown[language], LocalizationManager::kNotInitialized) << language;
    }
    // rfind with position 0 finds a match only at the very start, so this is a "begins with"
    // check.
    EXPECT_EQ(shown["English"].rfind("Sequins keeps your designs", 0), 0u) << shown["English"];
    EXPECT_NE(shown["Arabic"], shown["English"]);
}

}  // namespace
