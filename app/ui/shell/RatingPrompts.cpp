/*
 * Prompts for a rating along two separate paths. For playing time, Arm reads the stored state when
 * a design opens, AfterPlayingTime checks the clock each frame, and Open probes the connection,
 * whose answer comes back through the screen manager. For a created design, AfterCreating starts a
 * timed wait that ends in a prompt if play is still going on.
 */
#include "app/ui/shell/RatingPrompts.h"

#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/net/APIs.h"
#include "app/ui/misc/RatingPanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"

std::string RatingPrompts::Today() const {
    return PriceManager::LocalShortDate(ui_.world().services().clock().Now());
}

void RatingPrompts::Arm() {
    engine::PlayerPrefs& prefs = ui_.Prefs();
    ui_._rateState = prefs.GetInt("Rate", 0);
    // State 0 arms at once, and state 1 only when the stored day is not today. After a first
    // prompt on Monday, another design opened on Monday stays unarmed, while one opened on Tuesday
    // is armed.
    ui_._openedRate = ui_._rateState == 0 || (ui_._rateState == 1 && prefs.GetString("Date") != Today());
}

// "Rate" goes 0 → 1 (first prompt, its day in "Date") → 2 (a later day) and never back.
void RatingPrompts::AfterPlayingTime() {
    if (!ui_._openedRate) return;
    const RModel* runtime = ui_.Runtime();
    if (!runtime || ui_._inGameTime <= runtime->rateFirstTime) return;
    // Disarmed before anything else, because this runs every frame and would otherwise prompt
    // again on the next one.
    ui_._openedRate = false;
    if (ui_._rateState == 0) {
        ui_.Prefs().SetInt("Rate", 1);
        ui_.Prefs().SetString("Date", Today());
    } else if (ui_._rateState == 1) {
        ui_.Prefs().SetInt("Rate", 2);
    } else {
        return;
    }
    Open();
}

void RatingPrompts::Open() {
    SequinApp* root = ui_.app();
    if (!root) return;
    ui_.StartRoutine(root->apis().CheckInternetConnection(ui_.world().services().http(),
                                                          [&ui = ui_](bool connected) { ui.CanOpenRate(connected); }));
}

void RatingPrompts::CanOpen(bool isInternet) {
    if (!isInternet) return;
    ui_.Prefs().SetInt("OpenedRating", 1);
    if (ui_._ratingPanel) ui_._ratingPanel->gameObject().SetActive(true);
}

void RatingPrompts::AfterCreating() {
    if (ui_.Prefs().GetInt("RateUsCreate", 0) != 0) return;
    ui_.StartRoutine(RateAfterCreating());
}

engine::Routine RatingPrompts::RateAfterCreating() {
    const RModel* runtime = ui_.Runtime();
    const float wait = runtime ? runtime->rateTimeAfterCreate : 0;
    constexpr float kStep = 0.1f;
    // The wait is made of whole steps and has at least one: 0.25 takes three steps, about 0.3 s,
    // and 0 still takes one.
    for (float counter = 0; counter <= wait; counter += kStep) co_await engine::Wait::Seconds(kStep);
    // Checked after the wait, since the user may have left the design meanwhile.
    if (ui_._inGame) ui_.InvokeOpenRate();
}

void RatingPrompts::Invoke() {
    if (ui_._ratingPanel) ui_._ratingPanel->gameObject().SetActive(true);
    // Once this is stored, AfterCreating starts no further wait.
    ui_.Prefs().SetInt("RateUsCreate", 1);
}
