/*
 * Gives the screens their data: catalogue entries, favourites, pictures by name and the creation
 * panels' options. Catalogue queries go through ParseMainMenu, which also refreshes
 * homePageSequins. Options come from the WModel on the same object, and ratings and statistics are
 * sent from here as well.
 */
#include "app/model/RModel.h"

#include "app/model/CreateOptions.h"
#include "app/model/NamedLookup.h"
#include "app/model/WModel.h"
#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSampleCatalogue = "SequinApi_ALL_Sample";
constexpr const char* kImageNotFound = "Image not found = ";

}  // namespace

RModel::RModel(const engine::Services& services, bool cacheCatalogue)
    : _ownDesigns(services, DeviceSequinPath), _usageStats(services), _catalogue(cacheCatalogue) {}

// A missing sample gives an empty text instead of an error.
std::string RModel::GetInitLocalCategoriezed() const {
    return engine::Resources::LoadText(kSampleCatalogue).value_or(std::string());
}

// The reference is into homePageSequins and holds until a later call replaces it; GetMainMenu
// hands out a copy instead.
const CategoryHolder& RModel::ParseMainMenu() {
    homePageSequins = _catalogue.Parse(GetInitLocalCategoriezed());
    return *homePageSequins;
}

CategoryHolder RModel::GetMainMenu() { return ParseMainMenu(); }

SequinInfo RModel::GetSequinInfo(const std::string& id) {
    // Copied out at once, because the pointer leads into the shared catalogue. An unknown id gives
    // a default entry, not an error.
    if (const SequinInfo* found = Catalogue::Find(ParseMainMenu(), id)) return *found;
    engine::Log::Debugf("Could not find the putty from the home page with this id = {}", id);
    return SequinInfo{};
}

SequinCategories RModel::GetFavoriteSequin() {
    // Favourites in memory win over the stored text; an empty list is read from the preferences on
    // each call.
    if (!_favoriteSequin.slimes.empty()) return _favoriteSequin;
    engine::PlayerPrefs& prefs = world().services().prefs();
    const std::string stored = prefs.GetString(DeviceFavoritePath);
    SequinCategories fresh;
    fresh.name = "Favorite";
    if (stored.empty()) {
        // Stores the empty row on first use, so the next call finds a text that it can parse.
        prefs.SetString(DeviceFavoritePath, JsonForm::Write(fresh));
        return fresh;
    }
    auto parsed = JsonForm::Read<SequinCategories>(stored);
    if (!parsed) {
        // The stored text stays as it is; the home screen still gets a (empty) favourites row.
        engine::Log::Warningf("RModel: the stored favourites under \"{}\" do not parse", DeviceFavoritePath);
        return fresh;
    }
    _favoriteSequin = std::move(*parsed);
    return _favoriteSequin;
}

Color RModel::GetCategoryColor(const std::string& /*name*/) const { return {0.85f, 0.85f, 0.85f, 1.0f}; }

// Null when no picture has exactly this name.
std::shared_ptr<const engine::Sprite> RModel::GetCategorySprite(const std::string& id) const {
    return FindByName(CategorySprites, id, kImageNotFound);
}

std::shared_ptr<const engine::Sprite> RModel::GetSpecificSequinSprite(const std::string& id) const {
    return FindByName(SequinSprites, id, kImageNotFound);
}

// False as long as no source is set.
bool RModel::GetIsInGame() const { return _inGameSource && _inGameSource(); }

const WModel* RModel::Registry() const {
    const WModel* registry = GetComponent<WModel>();
    if (!registry) engine::Log::Warning("RModel: no asset registry (WModel) on the model object");
    return registry;
}

// Without a registry the panel gets an empty list instead of a failure.
std::vector<ButtonInfo> RModel::GetShapes() const {
    const WModel* registry = Registry();
    return registry ? CreateOptions::Shapes(*registry) : std::vector<ButtonInfo>{};
}

std::vector<ButtonInfo> RModel::GetBackgrounds() const {
    const WModel* registry = Registry();
    return registry ? CreateOptions::Backgrounds(*registry) : std::vector<ButtonInfo>{};
}

std::vector<ButtonInfo> RModel::GetColors() const {
    // Works without the registry, as the colours are fixed; the picker's picture may be null.
    return CreateOptions::Colors(GetSpecificSequinSprite("Color Picker"));
}

// ---- Rating ----

void RModel::PostRating(int stars, const std::string& comment) { StartRoutine(Posting(stars, comment)); }

// The comment is taken by value because a coroutine can outlive the caller's string, and a
// reference would then dangle.
engine::Routine RModel::Posting(int stars, std::string comment, RatingReport report) {
    if (!_ratingSender) {
        engine::Log::Warning("RModel: no way to the server; the rating is not sent");
        co_return;
    }
    // Made first, then awaited: GCC 12 destroys a temporary of a co_await expression twice.
    engine::Routine sending = _ratingSender(stars, std::move(comment), std::move(report));
    co_await sending;
}

// ---- Usage statistics ----

void RModel::OnApplicationPause(bool paused) {
    // Only going into the pause uploads, not coming back. A mobile system may end a paused app
    // without a quit call, so waiting for OnApplicationQuit could lose the statistics.
    if (paused) UploadStats();
}

void RModel::OnApplicationQuit() { UploadStats(); }
