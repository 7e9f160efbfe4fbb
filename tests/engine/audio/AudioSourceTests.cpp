// Audio sources on the silent device: what plays, for how long, at what volume, in frame time;
// each world on the device of its own services.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace audio_tests {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::NullAudioDevice;

// The step counts below rely on this being 1/60 s: 30 steps are 0.5 s and 60 steps are the whole
// of the one-second clip.
constexpr double kFrame = engine::kFixedStep;
// Positions are sums of many frame steps, so rounding keeps them from being compared exactly.
constexpr double kTolerance = 1e-6;

// A world with one source, playing on a silent device that the tests can inspect. The device is
// declared before the world and so is destroyed after it, which keeps it alive while the world's
// services still refer to it.
class SourceTest : public testing::Test {
protected:
    SourceTest() { tw.services().Use(device); }

    double now() { return tw.world().time().realtimeSinceStartup; }
    // The device is handed the time to judge by, so voices end as the world is stepped and not as
    // real time passes.
    std::vector<NullAudioDevice::VoiceState> voices() { return device.Voices(now()); }
    std::vector<float> volumes() {
        std::vector<float> v;
        for (const auto& s : voices()) v.push_back(s.volume);
        return v;
    }
    // The path is empty because no file is needed here: the length is given directly.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        return std::make_shared<AudioClip>(name, std::filesystem::path(), seconds);
    }

    NullAudioDevice device;
    testing_support::TestWorld tw;
    engine::GameObject& object = tw.world().CreateObject("Player");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> second = Clip("Beep", 1.0);
};

TEST_F(SourceTest, PlaysForTheClipsLengthInFrameTimeThenStops) {
    source.SetClip(second);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The checks fall on either side of the end, 59 steps (0.983 s) and 61 steps (1.017 s),
    // because at exactly 60 rounding could decide the result.
    tw.Step(59);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 59 * kFrame, kTolerance);
    tw.Step(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_TRUE(voices().empty());
}

TEST_F(SourceTest, GameTimeScaleDoesNotStretchSound) {
    // Scale 0 stops game time, yet the clip must still end after 61 steps, because sound follows
    // the unscaled clock.
    tw.world().SetTimeScale(0);
    source.SetClip(second);
    source.Play();
    tw.Step(61);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, LoopedClipPlaysUntilStopped) {
    source.SetClip(second);
    source.loop = true;
    source.Play();
    // 150 steps are 2.5 s, so the one-second clip is halfway through its third round and its
    // position reads 0.5.
    tw.Step(150);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, kTolerance);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_TRUE(voices()[0].loop);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_TRUE(voices().empty());
}

TEST_F(SourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromThere) {
    source.SetClip(second);
    source.Play();
    tw.Step(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Ten seconds of pause, far longer than the clip; the voice must neither end nor move on.
    tw.Step(600);
    EXPECT_NEAR(source.time(), 0.5, kTolerance);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_TRUE(voices()[0].paused);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Only sounding time counts: 30 steps before the pause and 20 after it make 50. Nine more
    // reach 59, still playing, and another two pass the end.
    tw.Step(20);
    EXPECT_NEAR(source.time(), 50 * kFrame, kTolerance);
    tw.Step(9);
    EXPECT_TRUE(source.isPlaying());
    tw.Step(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, PlayRestartsFromTheStart) {
    source.SetClip(second);
    source.Play();
    tw.Step(45);
    source.Pause();
    // Play on a paused source starts over instead of resuming, and replaces the held voice, so one
    // voice is left and not two.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(voices().size(), 1u);
    // From the old position of 0.75 s the clip would have ended after 15 steps, so still playing
    // at 59 proves the restart.
    tw.Step(59);
    EXPECT_TRUE(source.isPlaying());
    tw.Step(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, StopSilencesClipAndOneShotsAndUnPauseDoesNotBringThemBack) {
    source.SetClip(second);
    source.Play();
    source.PlayOneShot(Clip("Click", 0.5));
    source.Pause();
    // Stop discards the paused voices, one-shots included, so the UnPause that follows has nothing
    // to resume.
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(voices().empty());
}

TEST_F(SourceTest, OneShotsOverlapEachOtherAndTheClip) {
    auto click = Clip("Click", 0.5);
    source.SetClip(second);
    source.Play();
    source.PlayOneShot(click);
    tw.Step(15);
    source.PlayOneShot(click);
    source.PlayOneShot(click);
    EXPECT_EQ(voices().size(), 4u);
    // The first click has now run 35 steps (0.583 s) and is over. The later two have run 20 steps
    // (0.333 s) and sound on with the clip, which makes three voices.
    tw.Step(20);  // the first click ended at 0.5 s
    EXPECT_EQ(voices().size(), 3u);
    source.Stop();
    // With the clip stopped, the one-shot alone keeps isPlaying true, until 31 steps (0.517 s)
    // outlast its 0.5 s.
    source.PlayOneShot(click);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);  // one-shots have no place in the clip
    tw.Step(31);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, VolumeAndMuteReachWhatIsSounding) {
    source.SetClip(second);
    source.SetVolume(0.8f);
    source.Play();
    // A one-shot's own scale multiplies the source's volume: 0.8 times 0.5 gives 0.4.
    source.PlayOneShot(Clip("Click", 5), 0.5f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f}));
    source.SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(source.isPlaying());  // muted sound goes on
    // A one-shot started while muted still gets a voice, at volume 0, and so comes in at 0.8 once
    // the mute is lifted.
    source.PlayOneShot(Clip("Click", 5));
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    source.SetMute(false);
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f, 0.8f}));

    const struct {
        float set, read;
    } clamps[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    // Volume is held between 0 and 1 before it reaches the voices. Setting 2.0 reads back as 1.0
    // and gives 1.0, 0.5 and 1.0, so each voice keeps its own scale.
    for (const auto& c : clamps) {
        source.SetVolume(c.set);
        EXPECT_EQ(source.volume(), c.read);
        EXPECT_EQ(volumes(), (std::vector<float>{c.read, c.read * 0.5f, c.read})) << c.set;
    }
}

TEST_F(SourceTest, LoudOneShotIsCappedAtFullVolume) {
    source.PlayOneShot(Clip("Cheers", 1), 3.0f);
    EXPECT_EQ(volumes(), (std::vector<float>{1.0f}));
}

TEST_F(SourceTest, ChangingTheClipStopsTheOldOne) {
    source.SetClip(second);
    source.Play();
    // Setting the clip that is already set is no change and must not interrupt it.
    source.SetClip(second);
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(Clip("Other", 2));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].clip, "Other");
}

TEST_F(SourceTest, PitchIsHandedToTheDevice) {
    source.SetClip(second);
    source.pitch = 1.5f;
    source.Play();
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].pitch, 1.5f);
}

TEST_F(SourceTest, DisabledSourceIsSilentAndSaysSoWhenAskedToPlay) {
    source.SetClip(second);
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Capturing starts after the source is disabled, so the message found below comes from the two
    // refused plays.
    testing_support::LogCapture log;
    source.Play();
    source.PlayOneShot(second);
    EXPECT_TRUE(voices().empty());
    EXPECT_TRUE(log.Contains("AudioSource on \"Player\": cannot play while disabled"));
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SourceTest, DestroyedSourceStopsItsLoop) {
    source.SetClip(second);
    source.loop = true;
    source.Play();
    tw.world().Destroy(object);
    // The world gets one step after Destroy before the voices are checked. A looping clip would
    // not have ended by itself in that time.
    tw.Step();
    EXPECT_TRUE(voices().empty());
}

TEST_F(SourceTest, VoicesOfAReplacedDeviceReadAsEnded) {
    source.SetClip(second);
    source.loop = true;
    source.Play();
    NullAudioDevice other;
    tw.services().Use(other);
    // The voice belongs to the old device, so the source must not take it for one of the new
    // device's. Playing again then starts a first voice there.
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(other.plays(), 1u);
    // The local device dies with this function while the fixture's world lives on, so the services
    // must be switched back first.
    tw.services().Use(device);
}

TEST(WorldAudio, EachWorldPlaysOnTheDeviceOfItsOwnServices) {
    testing_support::TestWorld first, second;
    // Without a call to Use, a world's sound goes to the silent device inside its own services.
    EXPECT_EQ(&first.services().audio(), &first.services().silentAudio());
    const auto clip = std::make_shared<AudioClip>("Beep", std::filesystem::path(), 1.0);
    AudioSource& heard = first.world().CreateObject("Player").AddComponent<AudioSource>();
    heard.SetClip(clip);
    heard.loop = true;
    heard.Play();
    EXPECT_EQ(first.services().silentAudio().plays(), 1u);
    EXPECT_EQ(second.services().silentAudio().plays(), 0u);
    AudioSource& other = second.world().CreateObject("Player").AddComponent<AudioSource>();
    other.SetClip(clip);
    other.Play();
    // The counters tell the worlds apart: the second world's play raises its own count to 1 and
    // leaves the first at 1, with its loop still sounding.
    EXPECT_EQ(first.services().silentAudio().plays(), 1u);
    EXPECT_EQ(second.services().silentAudio().plays(), 1u);
    EXPECT_TRUE(heard.isPlaying());
}

}  // namespace
}  // namespace audio_tests
