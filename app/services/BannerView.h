#pragma once
// A banner of the advertising service: the full width of the screen, at its bottom, shown as
// soon as it is loaded unless hidden.
#include "engine/core/Event.h"

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsShowing() const = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdFailedToLoad;
};
