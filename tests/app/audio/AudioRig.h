#pragma once
// A small scene for the sound tests: the root with its model (RModel, WModel holding silent
// clips of known lengths), the player on the root's "AudioManager" object, the silent audio
// device of the test world to listen with, its preference store in a file and a controller that
// records notifications.
#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace audio_rig {

struct RecordingController : SequinController {
    struct Call {
        std::string name;
        engine::GameObject* target;
        NotifyData data;
    };
    std::vector<Call> calls;
    void OnNotification(const std::string& name, engine::GameObject* target, const NotifyData& data) override {
        calls.push_back({name, target, data});
    }
};

inline std::shared_ptr<engine::AudioClip> Clip(const char* name, double seconds) {
    return std::make_shared<engine::AudioClip>(name, std::filesystem::path(), seconds);
}

class AudioRig {
public:
    // Stored preferences go in before the player is made, as on a device that ran before.
    explicit AudioRig(const std::vector<engine::PlayerPrefs::Entry>& stored = {}) {
        tw.services().OpenPrefs();
        for (const auto& e : stored) {
            if (const int* i = std::get_if<int>(&e.value)) prefs().SetInt(e.key, *i);
            if (const float* f = std::get_if<float>(&e.value)) prefs().SetFloat(e.key, *f);
        }
        engine::World& w = tw.world();
        engine::GameObject& rootObject = w.CreateObject("SequinApp");
        root = &rootObject.AddComponent<SequinApp>();
        engine::GameObject& model = w.CreateObject("Model", &rootObject);
        rmodel = &model.AddComponent<RModel>(tw.services());
        wmodel = &model.AddComponent<WModel>();
        root->model = rmodel;
        root->view = &w.CreateObject("View", &rootObject).AddComponent<SequinView>();
        controller = &w.CreateObject("Controller", &rootObject).AddComponent<RecordingController>();
        root->controller = controller;
        rmodel->SetInGameSource([this] { return inGame; });
        wmodel->SfxClips = {Clip("Click", 0.05), Clip("Cheers", 1.0), Clip("SequinMotion", 2.0), Clip("liquiMain", 3.0)};
        wmodel->MusicClips = {Clip("MainTheme", 24.0), Clip("Calm", 20.0), Clip("Calm", 30.0)};
    }
    ~AudioRig() {
        engine::Log::SetDebugEnabled(false);
    }

    // The player on its own object under the root, made once the registry is filled.
    AudioAssistant& MakePlayer(const std::string& startTrack = {}) {
        engine::GameObject& object = tw.world().CreateObject("AudioManager", &root->gameObject());
        object.SetActive(false);
        player = &AudioAssistant::AddTo(object);
        player->startTrack = startTrack;
        root->AudioManager = player;
        object.SetActive(true);
        return *player;
    }

    engine::PlayerPrefs& prefs() { return tw.services().prefs(); }
    std::filesystem::path prefsFile() const { return tw.dataDir() / engine::ServiceSet::kPrefsFile; }
    double now() { return tw.world().time().realtimeSinceStartup; }
    std::vector<engine::NullAudioDevice::VoiceState> voices() { return tw.services().silentAudio().Voices(now()); }
    // The voices playing a clip, oldest first.
    std::vector<engine::NullAudioDevice::VoiceState> voicesOf(const std::string& clip) {
        std::vector<engine::NullAudioDevice::VoiceState> out;
        for (const auto& v : voices())
            if (v.clip == clip) out.push_back(v);
        return out;
    }
    std::optional<float> StoredFloat(const char* key) {
        if (!prefs().HasKey(key)) return std::nullopt;
        return prefs().GetFloat(key, -1.0f);
    }

    testing_support::TestWorld tw;
    SequinApp* root = nullptr;
    RModel* rmodel = nullptr;
    WModel* wmodel = nullptr;
    RecordingController* controller = nullptr;
    AudioAssistant* player = nullptr;
    bool inGame = false;
};

}  // namespace audio_rig
