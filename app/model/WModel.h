#pragma once
// The asset registry: the named pictures and sounds that designs and option lists refer to,
// found by exact name. The picture arrays are filled by configuration, the sound arrays by
// LoadAudioData from the resource folders "Music" and "Sfx".
#include "app/base/SequinModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Material;
class Texture;
}  // namespace engine

class WModel : public SequinModel {
public:
    // The sequin surface: its two templates, the surface now shown, the shared front (0) and
    // back (1) materials, the effectors (one per finger) and the background plane.
    engine::GameObject* ViewObject = nullptr;
    bool Grab = false;
    engine::Prefab TheSequinTemplate;
    engine::Prefab TheTempSequinTemplate;
    engine::WeakRef<engine::GameObject> CurrentSequin;
    std::vector<std::shared_ptr<engine::Material>> FrontBackMats;
    std::vector<engine::GameObject*> Fingers;
    engine::GameObject* ShapeBackground = nullptr;

    float music_volume_max = 0.5f;
    std::vector<std::shared_ptr<engine::AudioClip>> MusicClips;
    std::vector<std::shared_ptr<engine::AudioClip>> SfxClips;
    std::vector<std::shared_ptr<engine::Texture>> MaskCutters;
    std::vector<std::shared_ptr<engine::Texture>> BackgroundTextures;
    std::vector<std::shared_ptr<engine::Texture>> SequinImages;
    std::vector<std::shared_ptr<engine::Texture>> CreateImages;

    // Every sound of the resource folder "Music" into MusicClips and of "Sfx" into SfxClips,
    // in the order the resources list them (by name). Called once during start-up.
    void LoadAudioData();
    std::shared_ptr<engine::AudioClip> GetSoundByName(const std::string& ClipName) const;

    std::shared_ptr<engine::Texture> GetCutOutByName(const std::string& ImageName) const;
    std::shared_ptr<engine::Texture> GetIconByName(const std::string& ImageName) const;
    // Serves both the front and the back face picture.
    std::shared_ptr<engine::Texture> GetFrontImageByName(const std::string& ImageName) const;
    std::shared_ptr<engine::Texture> GetBackGroundImage(const std::string& ImageName) const;
};
