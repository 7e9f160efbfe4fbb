#pragma once
// What the app asks of an advertising service: initialise it and its mediation partner
// networks, show the mediation test screen, and make the three kinds of advert. The root keeps
// to these operations only, so the provider can be swapped (the house adverts, a test double).
#include <memory>
#include <string>
#include <vector>

class BannerView;
class InterstitialAd;
class RewardedVideoAd;

class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // A mediation partner network; `unitId` is empty for a partner that needs none.
    virtual void InitializePartner(const std::string& partner, const std::string& unitId) = 0;
    virtual void OpenMediationTestSuite(const std::string& appId) = 0;

    // Full width, adaptive height, at the bottom of the screen.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual RewardedVideoAd& RewardedVideo() = 0;
};
