// The SDL2_mixer device on SDL's dummy audio driver, with the shipped
// sounds: it opens, installs itself, decodes every clip and plays through audio sources.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFileProbe.h"
#include "engine/platform/Paths.h"
#include "engine/sdl/SdlAudio.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace audio_tests {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::sdl::SdlAudio;

// The mixer plays in real time: wait (up to a generous bound) for what it reports.
bool WaitFor(const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // sleeping. After that it is polled every 5 ms until the time is up.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class MixerTest : public testing::Test {
protected:
    // Runs once for the whole suite, as the environment variable and the assets folder are
    // process-wide. The driver has to be chosen before the first Open.
    static void SetUpTestSuite() {
        // No sound card on test machines; a value from the caller wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* dir = std::getenv("SEQUINS_ASSETS_DIR");
        ASSERT_NE(dir, nullptr);
        engine::Paths::SetAssetsDir(dir);
    }
    static void TearDownTestSuite() { engine::Paths::SetAssetsDir({}); }

    void SetUp() override {
        // Fatal, so the test body does not run on a mixer that failed to open.
        ASSERT_TRUE(audio.Open()) << "the dummy audio driver should always open";
        tw.services().Use(audio);
    }

    // Declared first, so it is already capturing when the mixer and the world are built and is the
    // last to go. The mixer in turn outlives the world whose source plays on it.
    testing_support::LogCapture log;
    SdlAudio audio;
    testing_support::TestWorld tw;
    AudioSource& source = tw.world().CreateObject("Player").AddComponent<AudioSource>();
};

TEST_F(MixerTest, OpenMakesTheMixerAvailableAndCloseTakesItAway) {
    EXPECT_TRUE(audio.available());
    audio.Close();
    EXPECT_FALSE(audio.available());
}

TEST_F(MixerTest, DecodesEveryShippedSoundToTheLengthItsHeaderGives) {
    const auto music = AudioClip::LoadAll(audio, "Music");
    const auto sfx = AudioClip::LoadAll(audio, "Sfx");
    ASSERT_EQ(music.size(), 1u);
    ASSERT_EQ(sfx.size(), 5u);
    // Loops over pointers because a braced list of the vectors themselves would copy them.
    for (const auto* clips : {&music, &sfx}) {
        for (const auto& clip : *clips) {
            EXPECT_TRUE(audio.Prepare(*clip)) << clip->name();
            // Read afresh from the file, which gives the clip's length an independent value to be
            // held against.
            const auto header = engine::SoundFileProbe::Length(clip->file());
            ASSERT_TRUE(header) << clip->name();
            // The mixer converts to its own rate and its Vorbis decoder ends a few ms early.
            EXPECT_NEAR(clip->length(), *header, 0.02) << clip->name();
        }
    }
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() is valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MixerTest, OneShotClipPlaysAndEnds) {
    source.SetClip(AudioClip::Load(audio, "Sfx/Click"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // No world step is needed here: the voice ends when the mixer says so, in real time.
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); }));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MixerTest, LoopOutlastsItsClipAndPausedVoiceStaysUntilResumed) {
    auto click = AudioClip::Load(audio, "Sfx/Click");
    source.SetClip(click);
    source.loop = true;
    source.Play();
    // Four clip lengths are long enough for a voice that did not loop to have ended.
    std::this_thread::sleep_for(std::chrono::duration<double>(click->length() * 4));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.loop = false;
    source.Play();
    source.Pause();
    // The same wait while paused: if the voice had run on, it would be over by the time it is
    // resumed.
    std::this_thread::sleep_for(std::chrono::duration<double>(click->length() * 4));
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); }));
}

TEST_F(MixerTest, OverlappingOneShotsGetMoreChannels) {
    auto cheers = AudioClip::Load(audio, "Sfx/Cheers");
    const int before = audio.channels();
    // One more than twice the present number, for example 17 for 8 channels, so a single doubling
    // would not be enough. The low volume keeps the sum of so many voices small.
    for (int i = 0; i < before * 2 + 1; ++i) source.PlayOneShot(cheers, 0.1f);
    EXPECT_GT(audio.channels(), before * 2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(MixerTest, FileThatDoesNotDecodeWarnsOncePlaysNothing) {
    platform_tests::TempFolder folder;
    AudioClip broken("Broken", folder.Write("Broken.wav", "RIFF....WAVEjunk"), 1);
    EXPECT_FALSE(audio.Prepare(broken));
    // The source gets a copy of the clip, and playing it must not add a second warning to the one
    // Prepare has logged.
    source.SetClip(std::make_shared<AudioClip>(broken));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot decode"));
}

}  // namespace
}  // namespace audio_tests
