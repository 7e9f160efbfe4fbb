// The sound of the shell, driven by object name as a script would: the settings screen's music
// and effect controls with the stored volumes, the music switch, the rustle that ends with play,
// and the click of the header's, the bottom bar's and the dialog's buttons.
#include "app/audio/AudioAssistant.h"
#include "app/model/WModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

namespace shell_test {
namespace {

ShellOptions StoredVolumes(float music, float effects) {
    ShellOptions options;
    options.stored = [music, effects](engine::PlayerPrefs& prefs) {
        prefs.SetFloat("Music Volume", music);
        prefs.SetFloat("SFX Volume", effects);
    };
    return options;
}

class ShellSound : public testing::Test {
protected:
    explicit ShellSound(ShellOptions options = StoredVolumes(0.7f, 0.3f)) : rig(std::move(options)) { rig.StartUp(); }

    void OpenSettings() {
        rig.Click("SettingButton");
        rig.Settle();
    }
    engine::Slider& SliderNamed(const char* name) {
        return *engine::ObjectSearch::FindComponent<engine::Slider>(*rig.world().Find("SettingsPanel"), name);
    }
    nlohmann::ordered_json Sound() { return rig.Run(R"({"cmd":"sound"})"); }
    float Stored(const char* key) { return rig.tw.services().prefs().GetFloat(key, -1); }

    ShellRig rig;
};

TEST_F(ShellSound, TheSettingsShowTheStoredVolumesAndTheMusicOn) {
    OpenSettings();
    EXPECT_FLOAT_EQ(SliderNamed("MusicSlider").value(), 0.7f);
    EXPECT_FLOAT_EQ(SliderNamed("Slider").value(), 0.3f);
    EXPECT_FALSE(rig.Active("Image")) << "the effects are not crossed out";
    EXPECT_EQ(rig.Query("Knob")["rect"][0].get<float>() > rig.Query("MusicSwitch")["rect"][0].get<float>() +
                  rig.Query("MusicSwitch")["rect"][2].get<float>() / 2,
              true)
        << "the knob rests at the trailing end";
}

TEST_F(ShellSound, TheEffectSliderDraggedToItsStartSnapsToZeroAndShowsMuted) {
    OpenSettings();
    engine::Slider& slider = SliderNamed("Slider");
    const float width = rig.Query("Slider")["rect"][2].get<float>();
    // From the middle to a hair inside the start: a value of about 0.005.
    rig.Run(R"({"cmd":"drag","name":"Slider","by":[)" + std::to_string(-width * 0.495f) + R"(,0],"frames":10})");
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(Stored("SFX Volume"), 0.0f);
    EXPECT_TRUE(rig.Active("Image")) << "crossed out";
    EXPECT_EQ(Sound()["effects"]["volume"], 0);
    rig.Click("MuteButton");
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    EXPECT_FLOAT_EQ(Stored("SFX Volume"), 0.2f);
    EXPECT_FALSE(rig.Active("Image"));
}

TEST_F(ShellSound, TheMusicSliderSetsTheMusicVolume) {
    OpenSettings();
    const float width = rig.Query("MusicSlider")["rect"][2].get<float>();
    rig.Run(R"({"cmd":"drag","name":"MusicSlider","by":[)" + std::to_string(width * 0.3f) + R"(,0],"frames":10})");
    const float value = SliderNamed("MusicSlider").value();
    EXPECT_GT(value, 0.75f);
    EXPECT_FLOAT_EQ(Stored("Music Volume"), value);
    EXPECT_FLOAT_EQ(Stored("SFX Volume"), 0.3f) << "the effects are not this slider's";
    EXPECT_FLOAT_EQ(Sound()["music"]["volume"].get<float>(), value * rig.scene.wmodel->music_volume_max);
}

TEST_F(ShellSound, TheMusicSwitchStopsTheMusicAndStartsItAgain) {
    OpenSettings();
    rig.Run(R"({"cmd":"seconds","s":0.5})");
    ASSERT_EQ(Sound()["music"]["playing"], true);
    rig.Click("MusicSwitch");
    rig.Run(R"({"cmd":"seconds","s":0.3})");
    EXPECT_EQ(Sound()["music"]["playing"], false);
    EXPECT_EQ(Sound()["music"]["muted"], true);
    EXPECT_EQ(rig.tw.services().prefs().GetInt("Mute", -1), 1);
    rig.Click("MusicSwitch");
    rig.Run(R"({"cmd":"seconds","s":0.5})");
    EXPECT_EQ(Sound()["music"]["playing"], true);
    EXPECT_EQ(Sound()["music"]["clip"], "MainTheme");
    EXPECT_EQ(rig.tw.services().prefs().GetInt("Mute", -1), 0);
}

class MutedShellSound : public ShellSound {
protected:
    MutedShellSound()
        : ShellSound(ShellOptions{.stored = [](engine::PlayerPrefs& prefs) { prefs.SetInt("Mute", 1); }}) {}
};

TEST_F(MutedShellSound, StoredMuteStartsSilentWithTheSwitchOff) {
    EXPECT_EQ(Sound()["music"]["playing"], false);
    OpenSettings();
    EXPECT_LT(rig.Query("Knob")["rect"][0].get<float>(),
              rig.Query("MusicSwitch")["rect"][0].get<float>() + rig.Query("MusicSwitch")["rect"][2].get<float>() / 2)
        << "the knob rests at the leading end";
}

// The rustle of a finger still moving when play ends stops with the play, not two frames later
// (outside play nothing looks at the fingers' movement any more).
TEST_F(ShellSound, LeavingPlayStopsTheRustleOfAFingerStillMoving) {
    rig.ui().OpenGame(rig.Design("colors_blue_red"));
    rig.Settle();
    ASSERT_TRUE(rig.ui().inGame());
    rig.Run(R"({"cmd":"touch","finger":0,"phase":"began","x":150,"y":300})");
    for (int i = 1; i <= 10; ++i)
        rig.Run(R"({"cmd":"touch","finger":0,"phase":"moved","x":)" + std::to_string(150 + 12 * i) + R"(,"y":300})");
    ASSERT_EQ(Sound()["loop"]["playing"], true);
    EXPECT_EQ(Sound()["loop"]["name"], "SequinMotion");
    rig.ui().CloseSequin(rig.ui().currentSequinJson.ID, "", true, false);
    rig.Run(R"({"cmd":"frames","n":1})");
    EXPECT_EQ(Sound()["loop"]["playing"], false);
    EXPECT_EQ(Sound()["loop"]["name"], "");
}

// The clicks sounding now, as the scene's player handed them to the device.
std::size_t Clicks(ShellRig& rig) {
    std::size_t clicks = 0;
    for (const auto& voice : rig.tw.services().silentAudio().Voices(rig.tw.world().time().realtimeSinceStartup))
        clicks += voice.clip == "Click";
    return clicks;
}

// Each button is pressed on the screen it belongs to, reached by the steps before it; most of
// them hide or turn off with their own click.
TEST(ShellClicks, TheHeadersTheBottomBarsAndTheDialogsButtonsClick) {
    struct Case {
        const char* button;
        // Clicked in order; "back" is the back key, "play" opens a design as a tap on it would.
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"SettingButton", {}},              // the header on home
        {"Profile", {}},                    // the bottom bar
        {"Create", {}},                     // the bottom bar, which slides away
        {"Home", {"Profile"}},              // the bottom bar, back home
        {"BackButton 2", {"play"}},         // the header over play, whose click starts the fade        {"BackButton", {"SettingButton"}},  // the header on settings
        {"CloseButton", {"back"}},          // the quit question
        {"OKButton", {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShellRig rig;
        rig.StartUp();
        for (const std::string& step : c.before) {
            if (step == "back") rig.BackKey();
            else if (step == "play") rig.ui().OpenGame(rig.Design("colors_blue_red"));
            else rig.Click(step);
            rig.Settle();
        }
        ASSERT_TRUE(rig.Active(c.button));
        const std::size_t before = Clicks(rig);
        rig.Click(c.button);
        EXPECT_EQ(Clicks(rig), before + 1);
    }
}

}  // namespace
}  // namespace shell_test
