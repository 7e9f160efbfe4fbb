#pragma once
// The advertising service's single rewarded video: loaded for a unit, shown, and loaded again
// after it closes. It pays out (OnAdRewarded) only when watched to its end, before it closes.
#include "engine/core/Event.h"

#include <string>

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Nothing when it is not loaded.
    virtual void Show() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdRewarded;
    engine::Event<> OnAdClosed;
};
