/*
 * Stands in for an advertising network by serving designs from the app's catalogue. The adverts it
 * creates call back into Fill, which waits the load time and then hands over the next design or
 * none. Banners and interstitials are new objects owned by the caller, while the rewarded video is
 * a single one kept here.
 */
#include "app/services/HouseAdverts.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/services/HouseBanner.h"
#include "app/services/HouseInterstitial.h"
#include "app/services/HouseRewardedVideo.h"
#include "engine/core/Log.h"

#include <utility>

HouseAdverts::HouseAdverts() = default;

HouseAdverts::~HouseAdverts() = default;

void HouseAdverts::Initialize(const std::string& appId) {
    _initialized = true;
    engine::Log::Debugf("House adverts ready for {}", appId);
}

void HouseAdverts::InitializePartner(const std::string& partner, const std::string& unitId) {
    _partners.push_back(unitId.empty() ? partner : partner + " (" + unitId + ")");
}

void HouseAdverts::OpenMediationTestSuite(const std::string& appId) {
    // The house service mediates nothing: its test screen is the list of partners it was given.
    engine::Log::Debugf("House adverts for {}: {} partner networks", appId, _partners.size());
    for (const std::string& partner : _partners) engine::Log::Debugf("  partner {}", partner);
}

std::shared_ptr<BannerView> HouseAdverts::CreateBanner(const std::string& unitId) {
    return std::make_shared<HouseBanner>(*this, unitId);
}

std::shared_ptr<InterstitialAd> HouseAdverts::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<HouseInterstitial>(*this, unitId);
}

RewardedVideoAd& HouseAdverts::RewardedVideo() {
    // Created at the first request; every later call returns the same object, so its listeners are
    // shared.
    if (!_rewardedVideo) _rewardedVideo = std::make_unique<HouseRewardedVideo>(*this);
    return *_rewardedVideo;
}

engine::RoutineHandle HouseAdverts::Fill(Filled done) {
    // The flag is copied when the load is requested, so an Initialize during the wait doesn't
    // rescue that load.
    return StartRoutine(FillAfterLoading(std::move(done), _initialized));
}

engine::Routine HouseAdverts::FillAfterLoading(Filled done, bool initialized) {
    co_await engine::Wait::RealSeconds(kLoadSeconds);
    // A request made before the service was initialised fails, as it would with a network.
    done(initialized ? NextContent() : std::nullopt);
}

std::optional<HouseAdvertContent> HouseAdverts::NextContent() {
    // Without the app or its model there is no catalogue, which counts as a failed load.
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    if (!runtime) return std::nullopt;
    std::vector<HouseAdvertContent> candidates;
    for (const SequinCategories& category : runtime->GetMainMenu().data)
        for (const SequinInfo& design : category.slimes)
            if (auto preview = runtime->GetSpecificSequinSprite(design.name))
                candidates.push_back({design.identifier, design.name, std::move(preview)});
    if (candidates.empty()) return std::nullopt;
    // With three candidates the turns go 0, 1, 2, 0. The list is rebuilt for each load, so the
    // counter is reduced by its current length; the check above keeps that from being zero.
    return candidates[_next++ % candidates.size()];
}
