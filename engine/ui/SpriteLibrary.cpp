/*
 * Serves sprites from one locked map, filled by Register or by loading on the first request. Get
 * looks in the map, loads with the lock released, then locks again to store the result. Failures
 * are not stored, so a missing name is tried again at the next call.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/PngCodec.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, SpritePtr, std::less<>> sprites;
    SpriteLibrary::Loader loader;
};

State& Lib() {
    static State s;
    return s;
}

std::optional<Texture> LoadPictureResource(std::string_view name) {
    const auto path = Resources::Find(name, Resources::kPictureExtensions);
    if (!path || path->extension() != ".png") return std::nullopt;
    return PngCodec::Open(path->string());
}

}  // namespace

SpritePtr SpriteLibrary::Get(std::string_view name) {
    State& s = Lib();
    std::unique_lock lock(s.mutex);
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    // Copied under the lock, so SetLoader can replace the original while this load runs.
    const Loader loader = s.loader ? s.loader : Loader(LoadPictureResource);
    lock.unlock();
    std::optional<Texture> texture = loader(name);
    if (!texture || texture->empty()) {
        Log::Debugf("Sprite not found: {}", name);
        return nullptr;
    }
    texture->name = std::string(name);
    SpritePtr sprite = Sprite::FromTexture(std::make_shared<Texture>(std::move(*texture)), std::string(name));
    lock.lock();
    // If another thread stored the name during the load, emplace keeps that entry, and both
    // callers get the same sprite.
    return s.sprites.emplace(std::string(name), sprite).first->second;
}

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite) {
    State& s = Lib();
    std::lock_guard lock(s.mutex);
    s.sprites[name] = std::move(sprite);
}

void SpriteLibrary::SetLoader(Loader loader) {
    State& s = Lib();
    std::lock_guard lock(s.mutex);
    s.loader = std::move(loader);
}

void SpriteLibrary::Clear() {
    State& s = Lib();
    std::lock_guard lock(s.mutex);
    s.sprites.clear();
}

}  // namespace engine
