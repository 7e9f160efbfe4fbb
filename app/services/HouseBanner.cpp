/*
 * Loads a design through the service and puts it on the service's banner strip. Wanting the banner
 * hidden is remembered apart from having content, so Show and Hide work before, during and after a
 * load. The service and strip are looked up anew at each use, as either may be gone.
 */
#include "app/services/HouseBanner.h"

#include "app/services/HouseAdverts.h"
#include "app/services/HouseBannerStrip.h"

#include <utility>

HouseBanner::HouseBanner(HouseAdverts& service, std::string unitId) : _service(&service), _unitId(std::move(unitId)) {}

HouseBanner::~HouseBanner() {
    if (HouseAdverts* service = _service.get()) service->CancelFill(_fill);
}

void HouseBanner::LoadAd() {
    HouseAdverts* service = _service.get();
    // One load at a time: a request during a running fill is ignored.
    if (!service || _destroyed || !_fill.IsDone()) return;
    std::weak_ptr<HouseBanner> self = weak_from_this();
    // The callback holds only a weak pointer, so a pending load doesn't keep the banner alive.
    _fill = service->Fill([self](std::optional<HouseAdvertContent> content) {
        auto banner = self.lock();
        if (!banner || banner->_destroyed) return;
        if (!content) {
            banner->OnAdFailedToLoad.Invoke();
            return;
        }
        banner->_content = std::move(content);
        // Displayed before the event, so listeners find the strip up to date.
        banner->Display();
        banner->OnAdLoaded.Invoke();
    });
}

void HouseBanner::Display() {
    HouseBannerStrip* strip = _service ? _service->bannerStrip.get() : nullptr;
    if (!strip || !_content) return;
    if (_hidden) strip->Hide();
    else strip->Show(*_content);
}

void HouseBanner::Show() {
    _hidden = false;
    Display();
}

void HouseBanner::Hide() {
    _hidden = true;
    if (HouseBannerStrip* strip = _service ? _service->bannerStrip.get() : nullptr) strip->Hide();
}

void HouseBanner::Destroy() {
    Hide();
    if (HouseAdverts* service = _service.get()) service->CancelFill(_fill);
    _destroyed = true;
}

bool HouseBanner::IsShowing() const {
    HouseBannerStrip* strip = _service ? _service->bannerStrip.get() : nullptr;
    return _content && !_hidden && strip && strip->showing();
}
