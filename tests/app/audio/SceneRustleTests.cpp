// The rustle in the shipped scene: a stroke over the landing design during play moves the
// effectors fast enough to start the shipped "SequinMotion" loop, which stops once the finger
// has lifted.
#include "app/audio/AudioAssistant.h"
#include "app/audio/AudioPerFinger.h"
#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/scenes/SequinScene.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace audio_tests {
namespace {

TEST(SceneRustle, AStrokeDuringPlayRustlesUntilTheFingerLifts) {
    testing_support::TestWorld tw;
    tw.services().OpenPrefs();
    // No dialogs of the day over the surface.
    tw.services().UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {},
                                                     {"economy.hasBonusCoins=false", "economy.hasSequinOfTheDay=false"}));
    const SequinScene scene = SequinScene::Build(tw.world());
    engine::GameObject* fingers = tw.world().Find("Fingers");
    ASSERT_TRUE(fingers && fingers->GetComponent<AudioPerFinger>());
    EXPECT_EQ(fingers->childCount(), scene.wmodel->Fingers.size());

    ASSERT_TRUE(scene.audio);
    AudioAssistant& player = *scene.audio;
    // The shipped landing design plays once the interface is up.
    for (int i = 0; i < 120 && !scene.ui->inGame(); ++i) tw.Step();
    ASSERT_TRUE(scene.ui->inGame());
    tw.Step(30);

    bool rustled = false;
    tw.Touch(0, engine::TouchPhase::Began, {150, 300});
    tw.Step();
    for (int i = 1; i <= 20; ++i) {
        tw.Touch(0, engine::TouchPhase::Moved, {150 + 12.0f * i, 300 + 20.0f * i});
        tw.Step();
        rustled = rustled || player.LoopedSfx->isPlaying();
    }
    EXPECT_TRUE(rustled);
    EXPECT_EQ(player.LoopedSfx->clip()->name(), "SequinMotion");
    tw.Touch(0, engine::TouchPhase::Ended, {390, 700});
    tw.Step(4);
    EXPECT_FALSE(player.LoopedSfx->isPlaying());
}

}  // namespace
}  // namespace audio_tests
