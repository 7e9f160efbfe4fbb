#pragma once
// The app's own advertising service, which needs no network: its adverts show designs of the
// catalogue (preview and name) on the house page and the banner strip. A load takes a moment,
// as a network fill would, and fails when it was asked for before the service was initialised
// or the catalogue has no design with a preview. Each load takes the next such design, so adverts take turns.
#include "app/base/SequinElement.h"
#include "app/services/AdvertService.h"
#include "app/services/HouseAdvertContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HouseAdvertPage;
class HouseBannerStrip;
class HouseRewardedVideo;

class HouseAdverts : public SequinElement, public AdvertService {
public:
    static constexpr double kLoadSeconds = 0.25;

    HouseAdverts();
    ~HouseAdverts() override;

    engine::WeakRef<HouseAdvertPage> page;
    engine::WeakRef<HouseBannerStrip> bannerStrip;

    void Initialize(const std::string& appId) override;
    void InitializePartner(const std::string& partner, const std::string& unitId) override;
    void OpenMediationTestSuite(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardedVideoAd& RewardedVideo() override;

    bool initialized() const { return _initialized; }
    const std::vector<std::string>& partners() const { return _partners; }

    using Filled = std::function<void(std::optional<HouseAdvertContent>)>;
    // After the load time: the next design to show, or none (the load failed).
    engine::RoutineHandle Fill(Filled done);
    void CancelFill(const engine::RoutineHandle& fill) { StopRoutine(fill); }

private:
    engine::Routine FillAfterLoading(Filled done, bool initialized);
    std::optional<HouseAdvertContent> NextContent();

    bool _initialized = false;
    std::vector<std::string> _partners;
    std::size_t _next = 0;
    std::unique_ptr<HouseRewardedVideo> _rewardedVideo;
};
