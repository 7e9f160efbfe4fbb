/*
 * Reads the state of the scene's sound player into one JSON object without changing anything.
 * SourceState gives the common fields of an audio source, and Sound adds or drops what differs
 * between the music, the loop and the effects.
 */
#include "app/drive/SoundCommands.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/drive/DriveContext.h"
#include "app/drive/DriveError.h"
#include "app/records/JsonText.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

ordered_json SourceState(const engine::AudioSource* source) {
    if (!source) return nullptr;
    const auto& clip = source->clip();
    return {{"clip", clip ? clip->name() : ""},
            {"playing", source->isPlaying()},
            {"volume", JsonText::FloatToNumber(source->volume())}};
}

}  // namespace

ordered_json SoundCommands::Sound(DriveContext& context, const DriveArgs&) {
    // The hook may be unset or return null; both end in the error below.
    SequinApp* root = context.hooks().root ? context.hooks().root() : nullptr;
    AudioAssistant* player = root ? root->AudioManager : nullptr;
    if (!player) throw DriveError("no sound player in this scene");
    ordered_json music = SourceState(player->music);
    // Assigning a key to a JSON null would turn it into an object, so this test keeps a missing
    // source null. The erase below needs its own test because erasing a key from null throws.
    if (music.is_object()) {
        music["track"] = player->currentTrack;
        music["muted"] = player->mute;
    }
    ordered_json loop = SourceState(player->LoopedSfx);
    if (loop.is_object()) loop["name"] = player->CurrentLoop;
    ordered_json effects = SourceState(player->sfx);
    if (effects.is_object()) effects.erase("clip");
    return {{"music", std::move(music)}, {"loop", std::move(loop)}, {"effects", std::move(effects)}};
}
