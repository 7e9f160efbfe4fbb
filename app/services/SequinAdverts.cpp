/*
 * Loads banner, interstitial and rewarded adverts from the service, shows them on request and asks
 * for another when a full-screen one closes. A request makes or fetches the advert object,
 * subscribes to its events and then loads it. FollowLoading routes the loaded and failed events to
 * the Retry record of that kind, which holds the delay and the waiting try. Retries and delayed
 * unlocks run as routines of the root. UseService has to come before the requests, which do
 * nothing without a service.
 */
#include "app/services/SequinAdverts.h"

#include "app/core/SequinApp.h"
#include "app/services/AdvertService.h"
#include "app/services/BannerView.h"
#include "app/services/InterstitialAd.h"
#include "app/services/RewardedVideoAd.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kOpeningCount = "interstitial_in_offset";

// Refers to the root alone, which outlives SequinAdverts, so the destructor stops the retries but
// not this wait.
engine::Routine UnlockAfter(SequinApp& root, double seconds) {
    co_await engine::Wait::Seconds(seconds);
    root.unlockWatchedAdSlime();
}

// Real seconds: a retry waits for the network, whatever the game's time scale.
engine::Routine ReloadAfter(double seconds, std::function<void()> reload) {
    co_await engine::Wait::RealSeconds(seconds);
    reload();
}

}  // namespace

SequinAdverts::SequinAdverts(SequinApp& root) : _root(root) {}

SequinAdverts::~SequinAdverts() {
    // The advert objects go with their last owner; only the waiting retries refer to this.
    for (Retry* retry : {&_interstitialRetry, &_rewardedRetry, &_bannerRetry}) _root.StopRoutine(retry->pending);
}

void SequinAdverts::initializePartnersAdNetworks(bool showMediationTestSuites) {
    if (!_service) return;
    _service->InitializePartner("first", "");
    _service->InitializePartner("second", ids.mediationAdUnitId);
    _service->Initialize(ids.adAppId);
    if (showMediationTestSuites) _service->OpenMediationTestSuite(ids.adAppId);
}

// ---- Loading, and trying again after a failure ----

template <class Ad, class Reload>
void SequinAdverts::FollowLoading(Ad& ad, Retry& retry, Reload reload) {
    // Both listeners keep a reference to the Retry, so it has to be a member that lives as long as
    // this object, not a local of the caller.
    ad.OnAdLoaded.AddListener([this, &retry] { Loaded(retry); });
    ad.OnAdFailedToLoad.AddListener([this, &retry, reload] { Failed(retry, reload); });
}

void SequinAdverts::Loaded(Retry& retry) {
    retry.failures = 0;
    retry.pendingDelay = 0;
}

void SequinAdverts::Failed(Retry& retry, std::function<void()> reload) {
    // A try is waiting already (a second failure report of the same load).
    if (retry.pendingDelay > 0) return;
    // The delay doubles from 2 s: no earlier failure gives 2, one gives 4, four give 32, five give
    // 64, and six would give 128 but are cut to 64. The exponent stops at 16 so that the shift
    // stays within an int however long the failures go on.
    const double delay = std::min(kLongestRetrySeconds, kFirstRetrySeconds * double(1 << std::min(retry.failures, 16)));
    ++retry.failures;
    retry.pendingDelay = delay;
    engine::Log::Debugf("GM >>> An advert failed to load; asking again in {} s", delay);
    retry.pending = _root.StartRoutine(ReloadAfter(delay, [&retry, reload = std::move(reload)] {
        // Cleared before the reload: if LoadAd reports a failure at once, Failed would otherwise
        // take it for a second report and start no further try.
        retry.pendingDelay = 0;
        reload();
    }));
}

// ---- Banner ----

void SequinAdverts::requestBannerAd() {
    if (!_service) return;
    engine::Log::Debug("GM >>> Get a banner");
    bannerView = _service->CreateBanner(ids.bannerAdUnitId);
    if (!bannerView) return;
    // The reload step is stored in the banner's own event, so a shared pointer in it would keep
    // the banner alive through itself. With a weak one the banner can go, and a try that wakes
    // afterwards does nothing.
    std::weak_ptr<BannerView> banner = bannerView;
    FollowLoading(*bannerView, _bannerRetry, [banner] {
        if (auto b = banner.lock()) b->LoadAd();
    });
    // Loading comes after the subscriptions so that an answer raised inside LoadAd is still heard.
    bannerView->LoadAd();
}

void SequinAdverts::showBanner(bool hasBanner) {
    if (bannerView && hasBanner) bannerView->Show();
}

void SequinAdverts::hideBanner() {
    if (bannerView) bannerView->Hide();
}

// ---- Interstitial ----

void SequinAdverts::checkInterstitialAdFromRemoteSettings() {
    if (didRequestInterstitial) return;
    // While all three settings are off the flag stays false, so a later update can still make the
    // request.
    if (_root.remoteSettingsInterstitialInOffset > 0 || _root.remoteSettingsInterstitialOutTimer > 0 ||
        _root.remoteSettingsHasAdsOnRefreshSlime) {
        didRequestInterstitial = true;
        requestInterstitialAd();
    }
}

void SequinAdverts::requestInterstitialAd() {
    if (!_service) return;
    engine::Log::Debug("GM >>> Get an interstitial");
    interstitial = _service->CreateInterstitial(ids.interstitialAdUnitId);
    if (!interstitial) return;
    // Each interstitial is a new object, so its listeners are added anew on every request.
    interstitial->OnAdClosed.AddListener([this] { refreshInterstitialAd(); });
    std::weak_ptr<InterstitialAd> made = interstitial;
    FollowLoading(*interstitial, _interstitialRetry, [made] {
        if (auto ad = made.lock()) ad->LoadAd();
    });
    interstitial->LoadAd();
}

void SequinAdverts::refreshInterstitialAd() {
    if (!interstitial) return;
    // This runs inside the OnAdClosed of the advert being replaced, and relies on the service
    // keeping that object alive while its listeners run. Destroy comes before the request because
    // the request overwrites the pointer.
    interstitial->Destroy();
    requestInterstitialAd();
    if (auto* ui = _root.GetView<AppUIManager>()) ui->refreshInGameTime();
}

void SequinAdverts::checkIfInterstitialInShouldShow() {
    const int inOffset = _root.remoteSettingsInterstitialInOffset;
    if (inOffset <= 0) return;
    engine::PlayerPrefs& prefs = _root.world().services().prefs();
    const int count = prefs.GetInt(kOpeningCount);
    // With an offset of 3 and a stored count of 0, three openings raise the count to 1, 2 and 3,
    // and the fourth asks for an advert.
    if (count < inOffset) {
        prefs.SetInt(kOpeningCount, count + 1);
        prefs.Save();
        return;
    }
    // The opening that asks for an advert counts as the first of the next round, so with an offset
    // of 3 the next request comes three openings later. The count restarts even when no advert is
    // loaded to show.
    prefs.SetInt(kOpeningCount, 1);
    prefs.Save();
    showInterstitialAd();
}

bool SequinAdverts::showInterstitialAd() {
    if (!interstitial || !interstitial->IsLoaded()) return false;
    interstitial->Show();
    return true;
}

// ---- Rewarded ----

void SequinAdverts::checkRewardedAdFromRemoteSettings() {
    if (didRequestRewarded) return;
    didRequestRewarded = true;
    requestRewardedAd();
}

void SequinAdverts::requestRewardedAd() {
    if (!_service) return;
    engine::Log::Debug("GM >>> Get a rewarded");
    // An empty setting becomes "interstitial". Any other value except "rewarded" also takes the
    // interstitial path, because UsesRewardedVideo compares with that one word.
    if (_rewardedType.empty()) _rewardedType = _root.rewardedVideoType.empty() ? "interstitial" : _root.rewardedVideoType;
    if (UsesRewardedVideo()) {
        rewardBasedVideo = &_service->RewardedVideo();
        // The service has a single rewarded video, so a second subscription would unlock and
        // reload twice for one viewing.
        if (!_rewardedVideoSubscribed) {
            _rewardedVideoSubscribed = true;
            rewardBasedVideo->OnAdRewarded.AddListener([this] { unlockWatchedRewardedAdSlimeHandler(); });
            rewardBasedVideo->OnAdClosed.AddListener([this] { refreshRewardedAd(); });
            // This reload goes through the member pointer and needs no weak pointer, since the
            // video belongs to the service and is not replaced like an interstitial.
            FollowLoading(*rewardBasedVideo, _rewardedRetry, [this] { rewardBasedVideo->LoadAd(ids.rewardedAdUnitId); });
        }
        rewardBasedVideo->LoadAd(ids.rewardedAdUnitId);
        return;
    }
    interstitialRewardBasedVideo = _service->CreateInterstitial(ids.interstitialForRewardedAdUnitId);
    if (!interstitialRewardBasedVideo) return;
    interstitialRewardBasedVideo->OnAdClosed.AddListener([this] { refreshRewardedAd(); });
    std::weak_ptr<InterstitialAd> made = interstitialRewardBasedVideo;
    FollowLoading(*interstitialRewardBasedVideo, _rewardedRetry, [made] {
        if (auto ad = made.lock()) ad->LoadAd();
    });
    interstitialRewardBasedVideo->LoadAd();
}

bool SequinAdverts::showRewardedAd() {
    if (UsesRewardedVideo()) {
        if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return false;
        rewardBasedVideo->Show();
        return true;
    }
    if (!interstitialRewardBasedVideo || !interstitialRewardBasedVideo->IsLoaded()) return false;
    interstitialRewardBasedVideo->Show();
    return true;
}

void SequinAdverts::unlockWatchedRewardedAdSlimeHandler() { UnlockSoon(); }

void SequinAdverts::refreshRewardedAd() {
    if (UsesRewardedVideo()) {
        // Nothing is unlocked here: a video watched to its end has already raised OnAdRewarded,
        // and one closed early earns nothing.
        if (rewardBasedVideo) rewardBasedVideo->LoadAd(ids.rewardedAdUnitId);
        return;
    }
    if (!interstitialRewardBasedVideo) return;
    interstitialRewardBasedVideo->Destroy();
    requestRewardedAd();
    // In this format closing the advert is what counts as watching it.
    UnlockSoon();
}

void SequinAdverts::unlockWatchedAdSlime() {
    if (auto* ui = _root.GetView<AppUIManager>()) ui->WatchedAd();
}

void SequinAdverts::UnlockSoon() { _root.StartRoutine(UnlockAfter(_root, kUnlockDelaySeconds)); }
