// Music in the shipped scene: the player under the root starts the configured track unless the
// music is switched off.
#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/model/WModel.h"
#include "app/scenes/SequinScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace audio_tests {
namespace {

// Loads the shipped configuration, with optional "key=value" overrides, for a table of starts of
// the real scene. Each row gets a fresh world, has its preferences and settings put in place,
// builds the scene and then listens to the player's music source after half a second.
engine::Settings ShippedSettings(const std::vector<std::string>& overrides = {}) {
    return engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, overrides);
}

TEST(SceneSound, TheConfiguredTrackFadesInUnlessTheMusicIsOff) {
    struct Case {
        const char* what;
        // Differs from 0 so that a first start, with no key at all, is tested apart from music
        // switched on by hand.
        int storedMute;  // -1: nothing stored
        std::vector<std::string> overrides;
        bool sounds;
    } cases[] = {
        {"first start", -1, {}, true},
        {"music switched on", 0, {}, true},
        {"music switched off", 1, {}, false},
        {"no start track", -1, {"audio.startTrack="}, false},
        {"a track the registry lacks", -1, {"audio.startTrack=NoSuchTrack"}, false},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld tw;
        engine::PlayerPrefs& prefs = tw.services().OpenPrefs();
        if (c.storedMute >= 0) prefs.SetInt("Mute", c.storedMute);
        // Preferences and settings both come before Build, since the start track and the mute
        // state have to be known when the player starts.
        tw.services().UseSettings(ShippedSettings(c.overrides));
        const SequinScene scene = SequinScene::Build(tw.world());
        ASSERT_TRUE(scene.audio && scene.app->AudioManager == scene.audio) << c.what;
        // Longer than the 0.3 s fade-in, so the volume below is the final one.
        tw.StepSeconds(0.5);
        const engine::AudioSource& music = *scene.audio->music;
        EXPECT_EQ(music.isPlaying(), c.sounds) << c.what;
        // A silent row may have no clip, so the checks on name and volume are left out.
        if (!c.sounds) continue;
        EXPECT_EQ(music.clip()->name(), "MainTheme") << c.what;
        // No row stores a music volume, so the default applies, times the factor of the scene's
        // own registry.
        EXPECT_FLOAT_EQ(music.volume(), AudioAssistant::kDefaultMusicVolume * scene.wmodel->music_volume_max) << c.what;
    }
}

}  // namespace
}  // namespace audio_tests
