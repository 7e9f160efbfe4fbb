#pragma once
// The root's adverts: one advert of each kind loaded from the advertising service after the
// first completed remote-settings update, the rules that decide when an interstitial shows
// (every N-th opening of a design, returning from play, before a reset), and the rewarded flow
// that turns a finished advert into an unlock half a second later.
//
// Two things differ from a plain reading of the rules on purpose:
// - the rewarded format is fixed by the first rewarded request, since the advert objects are
//   made once per run; a format read later would name objects that were never made;
// - an advert that fails to load is asked for again after a delay that doubles up to a limit,
//   instead of never again; the delay starts over once one loads.
#include "app/services/AdvertIdentifiers.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

class AdvertService;
class BannerView;
class InterstitialAd;
class RewardedVideoAd;
class SequinApp;

class SequinAdverts {
public:
    static constexpr double kUnlockDelaySeconds = 0.5;
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 64;

    // Routines run on `root`, which outlives this object.
    explicit SequinAdverts(SequinApp& root);
    ~SequinAdverts();

    void UseService(AdvertService* service) { _service = service; }
    AdvertService* service() const { return _service; }

    AdvertIdentifiers ids;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardedVideoAd* rewardBasedVideo = nullptr;
    std::shared_ptr<InterstitialAd> interstitialRewardBasedVideo;
    bool didRequestInterstitial = false;
    bool didRequestRewarded = false;

    void initializePartnersAdNetworks(bool showMediationTestSuites);

    void requestBannerAd();
    void showBanner(bool hasBanner);
    void hideBanner();

    void checkInterstitialAdFromRemoteSettings();
    void requestInterstitialAd();
    void checkIfInterstitialInShouldShow();
    // False when no interstitial is loaded (nothing shows).
    bool showInterstitialAd();

    void checkRewardedAdFromRemoteSettings();
    void requestRewardedAd();
    // False when nothing is loaded for the format in use (nothing shows).
    bool showRewardedAd();
    // The screen manager's WatchedAd.
    void unlockWatchedAdSlime();
    // The format the advert objects were made for; empty before the first rewarded request.
    const std::string& rewardedTypeInUse() const { return _rewardedType; }
    bool UsesRewardedVideo() const { return _rewardedType == "rewarded"; }

    // Seconds until the next try of a kind that failed to load; 0 when none is waiting.
    double interstitialRetrySeconds() const { return _interstitialRetry.pendingDelay; }
    double rewardedRetrySeconds() const { return _rewardedRetry.pendingDelay; }
    double bannerRetrySeconds() const { return _bannerRetry.pendingDelay; }

private:
    // The retries of one kind of advert: how many loads failed in a row and the waiting try.
    struct Retry {
        int failures = 0;
        double pendingDelay = 0;
        engine::RoutineHandle pending;
    };

    void refreshInterstitialAd();
    void unlockWatchedRewardedAdSlimeHandler();
    void refreshRewardedAd();
    void UnlockSoon();
    // Subscribes the loaded and failed events of `ad` to the retries of `retry`.
    template <class Ad, class Reload>
    void FollowLoading(Ad& ad, Retry& retry, Reload reload);
    void Failed(Retry& retry, std::function<void()> reload);
    void Loaded(Retry& retry);

    SequinApp& _root;
    AdvertService* _service = nullptr;
    std::string _rewardedType;
    bool _rewardedVideoSubscribed = false;
    Retry _interstitialRetry;
    Retry _rewardedRetry;
    Retry _bannerRetry;
};
