/*
 * Runs one house advert at a time on a page that is switched on by Show and off by Dismiss. Update
 * advances the elapsed time and, by format, either releases the close button or fills the progress
 * and pays out. The advert that showed hears of it through the Listener it handed to Show.
 */
#include "app/services/HouseAdvertPage.h"

#include "app/i18n/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

void HouseAdvertPage::Bind() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

bool HouseAdvertPage::Show(const HouseAdvertContent& content, Format format, Listener listener) {
    if (_showing) return false;
    _showing = true;
    _paidOut = false;
    _elapsed = 0;
    _format = format;
    _listener = std::move(listener);
    if (preview) preview->SetOverrideSprite(content.preview);
    if (name) name->SetText(content.name);
    const bool rewarded = format == Format::Rewarded;
    if (progress) {
        // The parent is switched, so that the bar around the fill disappears with it for an
        // interstitial.
        progress->gameObject().parent()->SetActive(rewarded);
        progress->SetFillAmount(0);
    }
    if (hint) {
        hint->key = rewarded ? "Watch to the end to unlock" : "Try this design in Sequins";
        hint->LocalizeText();
    }
    // A rewarded advert can be left at once (without its reward); an interstitial after its countdown.
    if (closeButton) closeButton->gameObject().SetActive(rewarded);
    ShowRemaining(rewarded ? rewardedSeconds : interstitialSeconds);
    gameObject().SetActive(true);
    return true;
}

void HouseAdvertPage::Dismiss() {
    _showing = false;
    _listener = {};
    gameObject().SetActive(false);
}

void HouseAdvertPage::Update() {
    if (!_showing) return;
    // Unscaled time keeps the advert running at its real pace whatever the game's time scale is.
    _elapsed += world().time().unscaledDeltaTime;
    if (_format == Format::Interstitial) {
        ShowRemaining(interstitialSeconds - _elapsed);
        if (_elapsed >= interstitialSeconds && closeButton && !closeButton->gameObject().activeSelf())
            closeButton->gameObject().SetActive(true);
        return;
    }
    if (progress) progress->SetFillAmount(static_cast<float>(std::min(1.0, _elapsed / rewardedSeconds)));
    ShowRemaining(rewardedSeconds - _elapsed);
    // The page stays up after the reward, so later frames reach this point too; the flag limits
    // the payout to one per Show.
    if (_paidOut || _elapsed < rewardedSeconds) return;
    _paidOut = true;
    if (hint) {
        hint->key = "Reward earned";
        hint->LocalizeText();
    }
    if (_listener.rewarded) _listener.rewarded();
}

void HouseAdvertPage::ShowRemaining(double remaining) {
    if (!countdown) return;
    // The badge goes with its number.
    engine::GameObject& badge = countdown->gameObject().parent() ? *countdown->gameObject().parent() : countdown->gameObject();
    badge.SetActive(remaining > 0);
    // Rounded up, so 2.4 seconds left reads 3 and the badge never shows 0.
    if (remaining > 0) countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
}

void HouseAdvertPage::Close() {
    if (!_showing) return;
    // Taken out first because Dismiss clears the listener. The page is already free when `closed`
    // runs, so that callback can show another advert.
    Listener listener = std::move(_listener);
    Dismiss();
    if (listener.closed) listener.closed();
}
