/*
 * Takes an interstitial from Empty through Loading and Loaded to Showing, and back to Empty once
 * closed, so each showing needs a new LoadAd. The service supplies the design and the page
 * displays it, both reporting back through callbacks that hold weak pointers and check the state
 * first. Destroyed is final.
 */
#include "app/services/HouseInterstitial.h"

#include "app/services/HouseAdvertPage.h"
#include "app/services/HouseAdverts.h"

#include <utility>

HouseInterstitial::HouseInterstitial(HouseAdverts& service, std::string unitId)
    : _service(&service), _unitId(std::move(unitId)) {}

HouseInterstitial::~HouseInterstitial() {
    if (HouseAdverts* service = _service.get()) service->CancelFill(_fill);
}

void HouseInterstitial::LoadAd() {
    HouseAdverts* service = _service.get();
    if (!service || _state == State::Loading || _state == State::Showing || _state == State::Destroyed) return;
    _state = State::Loading;
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    _fill = service->Fill([self](std::optional<HouseAdvertContent> content) {
        // Kept alive while its listeners run: one of them may drop it.
        auto ad = self.lock();
        // Only a load still being waited for may change the state.
        if (!ad || ad->_state != State::Loading) return;
        ad->_content = std::move(content);
        ad->_state = ad->_content ? State::Loaded : State::Empty;
        (ad->_content ? ad->OnAdLoaded : ad->OnAdFailedToLoad).Invoke();
    });
}

void HouseInterstitial::Show() {
    HouseAdvertPage* page = _service ? _service->page.get() : nullptr;
    if (_state != State::Loaded || !page) return;
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    // No reward callback: this format doesn't pay out.
    HouseAdvertPage::Listener listener{nullptr, [self] {
                                           auto ad = self.lock();
                                           if (!ad || ad->_state != State::Showing) return;
                                           ad->_state = State::Empty;
                                           ad->OnAdClosed.Invoke();
                                       }};
    // The page refuses while another advert shows. The state then stays Loaded, so the same design
    // can be shown later.
    if (!page->Show(*_content, HouseAdvertPage::Format::Interstitial, std::move(listener))) return;
    _state = State::Showing;
    OnAdOpening.Invoke();
}

void HouseInterstitial::Destroy() {
    if (HouseAdverts* service = _service.get()) {
        service->CancelFill(_fill);
        // The page is shared, so it is taken down only if this advert is on it. Dismiss drops the
        // listener, so OnAdClosed isn't raised. The check needs the old state and must precede the
        // change below.
        if (HouseAdvertPage* page = service->page.get(); page && _state == State::Showing) page->Dismiss();
    }
    _state = State::Destroyed;
}
