/*
 * Loads the sound arrays from their resource folders and looks assets up by name, one getter per
 * array. The getters share FindByName and differ only in the array they pass and the message for a
 * failed search. LoadAudioData is what fills SfxClips here, so it has to run before GetSoundByName
 * can find a clip.
 */
#include "app/model/WModel.h"

#include "app/model/NamedLookup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

void WModel::LoadAudioData() {
    // Decoded for the device they will play on.
    engine::AudioDevice& device = world().services().audio();
    MusicClips = engine::AudioClip::LoadAll(device, "Music");
    SfxClips = engine::AudioClip::LoadAll(device, "Sfx");
}

// Searches the effects alone; MusicClips is not consulted, so a music name needs its own lookup.
std::shared_ptr<engine::AudioClip> WModel::GetSoundByName(const std::string& ClipName) const {
    return FindByName(SfxClips, ClipName, "File Does Not Exist in SFX array ");
}

std::shared_ptr<engine::Texture> WModel::GetCutOutByName(const std::string& ImageName) const {
    return FindByName(MaskCutters, ImageName, "File Does Not Exist in MaskCutters array = ");
}

std::shared_ptr<engine::Texture> WModel::GetIconByName(const std::string& ImageName) const {
    return FindByName(CreateImages, ImageName, "File Does Not Exist in CreateImages array = ");
}

std::shared_ptr<engine::Texture> WModel::GetFrontImageByName(const std::string& ImageName) const {
    return FindByName(SequinImages, ImageName, "File Does Not Exist in FrontImages array = ");
}

std::shared_ptr<engine::Texture> WModel::GetBackGroundImage(const std::string& ImageName) const {
    return FindByName(BackgroundTextures, ImageName, "File Does Not Exist in BackgroundTextures array = ");
}
