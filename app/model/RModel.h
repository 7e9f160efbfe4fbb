#pragma once
// The runtime model: the catalogue of built-in designs and the favourites, the preview
// pictures, the option lists of the creation panels and the tuning values other screens read.
// Catalogue queries hand out fresh records; the catalogue text is parsed once per text.
#include "app/base/SequinModel.h"
#include "app/model/ButtonInfo.h"
#include "app/model/Catalogue.h"
#include "app/model/OwnDesignStore.h"
#include "app/model/UsageStats.h"
#include "app/records/CategoryHolder.h"
#include "app/records/Color.h"
#include "app/records/SequinCategories.h"
#include "app/records/SequinInfo.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Services;
class Sprite;
}  // namespace engine
class WModel;
// How a server call ended (app/net/CallOutcome.h); the model only hands it on.
enum class CallOutcome;

class RModel : public SequinModel {
public:
    // The own designs and statistics keep to the preferences of `services` (its world's, which
    // outlive it). Without the catalogue cache every query parses the catalogue text again
    // (benchmarks).
    explicit RModel(const engine::Services& services, bool cacheCatalogue = true);

    bool hasLandingPage = true;
    std::string LandingPageSequinName = "Liquid1";
    float rateFirstTime = 30.0f;
    float rateTimeAfterCreate = 5.0f;
    std::vector<std::shared_ptr<const engine::Sprite>> SequinSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> CategorySprites;
    std::string CategoryPath = "Categorized";
    std::string DeviceSequinPath = "Device";
    std::string DeviceFavoritePath = "DeviceFavorite";
    float variableSpeed = 0.5f;
    int MaxNumberOfSprinkles = 3;
    bool featuredCategory = true;
    int unlockedBackground = 5;
    int unlockedShapes = 5;
    SequinCategories _favoriteSequin;
    // The catalogue as last parsed by GetMainMenu; shared, so it is read-only.
    std::shared_ptr<const CategoryHolder> homePageSequins;

    // Catalogue.
    std::string GetInitLocalCategoriezed() const;
    CategoryHolder GetMainMenu();
    SequinInfo GetSequinInfo(const std::string& id);
    SequinCategories GetFavoriteSequin();
    Color GetCategoryColor(const std::string& name) const;
    std::shared_ptr<const engine::Sprite> GetCategorySprite(const std::string& id) const;
    std::shared_ptr<const engine::Sprite> GetSpecificSequinSprite(const std::string& id) const;
    bool GetIsInGame() const;
    // The screen manager reports its in-game flag through this.
    void SetInGameSource(std::function<bool()> source) { _inGameSource = std::move(source); }

    // ---- Rating ----
    using RatingReport = std::function<void(CallOutcome)>;
    // Sends one rating and reports how it ended; the root gives the model its way to the server.
    using RatingSender = std::function<engine::Routine(int stars, std::string comment, RatingReport report)>;
    void SetRatingSender(RatingSender sender) { _ratingSender = std::move(sender); }
    // Starts Posting on this model and returns at once.
    void PostRating(int stars, const std::string& comment);
    // Sends the rating once (nothing on an unregistered device, no retry); `report` hears how
    // the transfer ended.
    engine::Routine Posting(int stars, std::string comment, RatingReport report = {});

    // Option lists of the creation panels.
    std::vector<ButtonInfo> GetShapes() const;
    std::vector<ButtonInfo> GetBackgrounds() const;
    std::vector<ButtonInfo> GetColors() const;

private:
    // Declared before the references to their fields below.
    OwnDesignStore _ownDesigns;
    UsageStats _usageStats;

public:
    // ---- Own designs (kept by OwnDesignStore) ----
    OwnDesignStore::Design& _tempCreating = _ownDesigns._tempCreating;
    OwnDesignStore::DesignList& SequinProfile = _ownDesigns.SequinProfile;
    OwnDesignStore::DesignList& UnsavedSequinsToServer = _ownDesigns.UnsavedSequinsToServer;
    void ResetTempSequin() { _ownDesigns.ResetTempSequin(); }
    void SetBackground(const std::string& bg) { _ownDesigns.SetBackground(bg); }
    void SetCutOut(const std::string& bg) { _ownDesigns.SetCutOut(bg); }
    void SetColorFront(const Color& s) { _ownDesigns.SetColorFront(s); }
    void SetColorBack(const Color& s) { _ownDesigns.SetColorBack(s); }
    void SetFrontImage(const std::string& name) { _ownDesigns.SetFrontImage(name); }
    void SetBackImage(const std::string& name) { _ownDesigns.SetBackImage(name); }
    void SetName(const std::string& name) { _ownDesigns.SetName(name); }
    void SetTempIconPath(const std::string& path) { _ownDesigns.SetTempIconPath(path); }
    SequinJson GetCreateSequin() const { return _ownDesigns.GetCreateSequin(); }
    void AddCreatedSequin() { _ownDesigns.AddCreatedSequin(); }
    void SaveSequinLocally() { _ownDesigns.SaveSequinLocally(); }
    OwnDesignStore::DesignList LoadLocalProfile() { return _ownDesigns.LoadLocalProfile(); }
    OwnDesignStore::DesignList GetProfileSequin() { return _ownDesigns.GetProfileSequin(); }
    void DeleteCreatedReviz(const std::string& id) { _ownDesigns.DeleteCreatedReviz(id); }
    void SaveCurrentSequinTolocal(const SequinJson& t) { _ownDesigns.SaveCurrentSequinTolocal(t); }
    void SyncPutties(const APIProfileSequin& data) { _ownDesigns.SyncPutties(data); }
    OwnDesignStore& ownDesigns() { return _ownDesigns; }

    // ---- Usage statistics (kept by UsageStats); stored on pause and on quit ----
    std::optional<StatsHolder>& _categoryStats = _usageStats._categoryStats;
    std::optional<StatsHolder>& _featuredStats = _usageStats._featuredStats;
    void AddTimeStats(const std::string& id, int secondSpent, bool featured) {
        _usageStats.AddTimeStats(id, secondSpent, featured);
    }
    StatsHolder& GetFeaturedStats() { return _usageStats.GetFeaturedStats(); }
    void UploadStats() { _usageStats.UploadStats(); }
    void SaveStatsLocaly() { _usageStats.SaveStatsLocaly(); }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    const CategoryHolder& ParseMainMenu();
    const WModel* Registry() const;

    Catalogue _catalogue;
    std::function<bool()> _inGameSource;
    RatingSender _ratingSender;
};
