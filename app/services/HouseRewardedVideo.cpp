/*
 * Takes one advert through Empty, Loading, Loaded and Showing, and each call acts only in the
 * states that suit it. LoadAd starts a fill whose callback settles on Loaded or Empty. Show hands
 * the content to the page, whose listener raises the reward and, on closing, goes back to Empty.
 */
#include "app/services/HouseRewardedVideo.h"

#include "app/services/HouseAdvertPage.h"
#include "app/services/HouseAdverts.h"

#include <utility>

HouseRewardedVideo::~HouseRewardedVideo() {
    _service.CancelFill(_fill);
    if (HouseAdvertPage* page = _service.page.get(); page && _state == State::Showing) page->Dismiss();
}

void HouseRewardedVideo::LoadAd(const std::string& unitId) {
    // A call while Loaded is accepted: IsLoaded turns false until the new fill answers.
    if (_state == State::Loading || _state == State::Showing) return;
    _unitId = unitId;
    _state = State::Loading;
    // The service owns this object and cancels the fill with it, so `this` outlives the call.
    _fill = _service.Fill([this](std::optional<HouseAdvertContent> content) {
        if (_state != State::Loading) return;
        _content = std::move(content);
        _state = _content ? State::Loaded : State::Empty;
        (_content ? OnAdLoaded : OnAdFailedToLoad).Invoke();
    });
}

void HouseRewardedVideo::Show() {
    HouseAdvertPage* page = _service.page.get();
    if (_state != State::Loaded || !page) return;
    HouseAdvertPage::Listener listener{[this] { OnAdRewarded.Invoke(); },
                                       [this] {
                                           _state = State::Empty;
                                           OnAdClosed.Invoke();
                                       }};
    // The state changes only once the page accepts, so after a refusal the advert is still Loaded
    // and Show can be tried again.
    if (!page->Show(*_content, HouseAdvertPage::Format::Rewarded, std::move(listener))) return;
    _state = State::Showing;
    OnAdOpening.Invoke();
}
