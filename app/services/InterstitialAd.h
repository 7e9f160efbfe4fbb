#pragma once
// A full-screen advert of the advertising service, made for one unit: loaded with an empty
// request, shown once, then destroyed and replaced by a new one. Its events are raised on the
// main thread; the object stays alive while its listeners run, so a listener may drop it.
#include "engine/core/Event.h"

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Nothing when it is not loaded.
    virtual void Show() = 0;
    // No event is raised after this, and it cannot be loaded or shown again.
    virtual void Destroy() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
};
