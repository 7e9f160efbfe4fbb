/*
 * Turns one JSON resource into four texture lists on the registry and two sprite lists on the
 * model. Fill parses the text once, LoadList walks one named list of it, and LoadPicture opens the
 * file behind each entry. A bad entry only shortens its list; just an unreadable resource makes
 * the whole call fail.
 */
#include "app/model/AssetLists.h"

#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;
using TextureList = std::vector<std::shared_ptr<engine::Texture>>;
using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

// Null means "leave this entry out": LoadList drops it and goes on with the next one.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& folder, const std::string& name) {
    const auto file = engine::Resources::Find(folder + "/" + name, engine::Resources::kPictureExtensions);
    if (!file) {
        engine::Log::Warningf("AssetLists: no picture \"{}/{}\"", folder, name);
        return nullptr;
    }
    // Only the header is read now: the picture is decoded when it is first drawn or sampled.
    auto opened = engine::PngCodec::Open(file->string());
    if (!opened) {
        engine::Log::Warningf("AssetLists: cannot decode {}", file->string());
        return nullptr;
    }
    // The texture bears the name from the list, without the folder, because later lookups compare
    // that name exactly.
    auto texture = std::make_shared<engine::Texture>(std::move(*opened));
    texture->name = name;
    return texture;
}

// The member `key` of an object, or nullptr. Read from the object's own map: through the JSON
// library's iterators GCC's optimiser sees a null dereference that cannot happen.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    // The result points into the parsed document, so it must not outlive it.
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>())
        if (name == key) return &value;
    return nullptr;
}

// The pictures of one list, in its order.
TextureList LoadList(const Json& lists, const char* key) {
    TextureList out;
    const Json* list = Member(lists, key);
    if (!list || !list->is_object()) {
        engine::Log::Warningf("AssetLists: no list \"{}\"", key);
        return out;
    }
    // With folder "Icons" the entry "Star" is looked up as "Icons/Star"; without a folder it
    // becomes "/Star".
    const Json* folderKey = Member(*list, "folder");
    const std::string folder = folderKey && folderKey->is_string() ? folderKey->get<std::string>() : "";
    const Json* items = Member(*list, "items");
    if (!items || !items->is_array()) return out;
    for (const Json& item : *items) {
        // Skipped entries leave no gap: ["a", 5, "b"] gives a at 0 and b at 1, so positions need
        // not match the resource.
        if (!item.is_string()) continue;
        if (auto texture = LoadPicture(folder, item.get<std::string>())) out.push_back(std::move(texture));
    }
    return out;
}

// Reads each texture's name unchecked, which holds because LoadList adds no null.
SpriteList SpritesOf(const TextureList& textures) {
    SpriteList out;
    out.reserve(textures.size());
    for (const auto& t : textures) out.push_back(engine::Sprite::FromTexture(t, t->name));
    return out;
}

}  // namespace

bool AssetLists::Fill(WModel& registry, RModel& model, std::string_view listResource) {
    const auto text = engine::Resources::LoadText(listResource);
    const auto lists = text ? JsonText::ReadFirst(*text) : std::nullopt;
    if (!lists || !lists->is_object()) {
        engine::Log::Warningf("AssetLists: the picture lists \"{}\" cannot be read", listResource);
        return false;
    }
    // Assigned, not appended: filling again replaces the lists, and a list missing from the
    // resource ends up empty.
    registry.MaskCutters = LoadList(*lists, "MaskCutters");
    registry.CreateImages = LoadList(*lists, "CreateImages");
    registry.BackgroundTextures = LoadList(*lists, "BackgroundTextures");
    registry.SequinImages = LoadList(*lists, "SequinImages");
    model.CategorySprites = SpritesOf(LoadList(*lists, "CategorySprites"));
    model.SequinSprites = SpritesOf(LoadList(*lists, "SequinSprites"));
    return true;
}
