/*
 * Decides what happens when a design is asked for: open it, offer it for coins or offer adverts.
 * Apply branches on the price manager's state, and the offers install listeners that call back
 * into ui_. A successful purchase or a watched advert closes the dialogs and opens the game. RunAd
 * and WatchedAd take no design and work on ui_.currentSequinJson, so that must already name the
 * design on offer.
 */
#include "app/ui/shell/ItemAccess.h"

#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/economy/SequinOfTheDayPanel.h"
#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "app/surface/InGamePanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/LandingDesign.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

const char* StateName(ElementState state) {
    switch (state) {
        case ElementState::CostLocked: return "CostLocked";
        case ElementState::ActionLocked: return "ActionLocked";
        case ElementState::Unlocked: break;
    }
    return "Unlocked";
}

// The first text at or below `object`, depth first.
engine::Text* FirstText(engine::GameObject& object) {
    if (auto* text = object.GetComponent<engine::Text>()) return text;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (engine::Text* text = FirstText(*object.GetChild(i))) return text;
    return nullptr;
}

}  // namespace

void ItemAccess::Apply(const SequinJson& design) {
    PriceManager* prices = PriceManager::instance;
    if (!prices) {
        engine::Log::Warning("AppUIManager: no price manager; the design plays unlocked");
        ui_.OpenGameIfUnlocked();
        return;
    }
    CostElement* element = nullptr;
    const ElementState state = prices->GetElementState(design.ID, element);
    engine::Log::Debugf("State {} default {}", StateName(state), design.deafult ? "True" : "False");
    switch (state) {
        // A null element shows a cost of 0. Both locked cases return here, so a locked design is
        // not stored by the code below.
        case ElementState::CostLocked: OfferPurchase(design, element ? element->cost : 0); return;
        case ElementState::ActionLocked: OfferAdverts(design); return;
        case ElementState::Unlocked: break;
    }
    // An unlocked default design is saved to the preferences before the game opens, replacing what
    // was stored under the same key.
    if (design.deafult) {
        const std::string json = JsonForm::Write(design);
        ui_.Prefs().SetString(LandingDesign::kStoredKey, json);
        ui_.Prefs().Save();
        engine::Log::Debug("Save " + json);
    }
    ui_.OpenGameIfUnlocked();
}

ItemAccess::Action ItemAccess::LeaveFromDialog(const SequinJson& design, const std::string& category,
                                               bool defaultSequin) {
    // The listener runs after this call has returned, so it copies the design's fields; ui_ is
    // captured by reference and must outlive the listener.
    return [&ui = ui_, id = design.ID, category, defaultSequin, feature = design.featured] {
        ui.CloseSequin(id, category, defaultSequin, feature);
    };
}

// The price travels as unlocalised text with a leading space: a cost of 50 puts " 50 coins?" after
// the translated body.
void ItemAccess::OfferPurchase(const SequinJson& design, int cost) {
    DynamicPopUp::ClickEvent* closeEvent = nullptr;
    DynamicPopUp::ClickEvent& confirm = ui_.OpenDynamicPanel("Buy Item!", "Want to buy it", "Yes",
                                                             AppUIManager::kDialogSize, closeEvent,
                                                             " " + std::to_string(cost) + " coins?");
    // Removes the Close listener that opening put on the confirm button, so the press itself does
    // not close the dialog; the purchase result decides what follows. The close button keeps its
    // Close and gains the leave action.
    confirm.RemoveAllListeners();
    confirm.AddListener([&ui = ui_, design] { ui.CheckBoughtSuccessful(design); });
    if (closeEvent) closeEvent->AddListener(LeaveFromDialog(design, design.category, design.deafult));
}

void ItemAccess::OfferAdverts(const SequinJson& design) {
    engine::GameObject* closeButton = nullptr;
    DynamicPopUp::ClickEvent& confirm = ui_.OpenDynamicPanel("Watch Ads", "You need to watch ads to unlock", "Watch",
                                                             AppUIManager::kDialogSize, closeButton);
    confirm.RemoveAllListeners();
    // The dialog is still open after this press, which lets RunAd write its message into it.
    confirm.AddListener([&ui = ui_] { ui.RunAd(); });
    if (auto* button = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(LeaveFromDialog(design, design.category, design.deafult));
}

// A missing price manager counts as a failed purchase and leads to the advert offer.
void ItemAccess::CheckBoughtSuccessful(const SequinJson& design) {
    if (PriceManager::instance && PriceManager::instance->BoughtElementByCost(design.ID)) {
        ui_.closePopUps();
        ui_.OpenGameIfUnlocked();
        ui_.PlaySound("Cheers");
        return;
    }
    OfferAdvertsAfterFailedPurchase(design);
}

void ItemAccess::OfferAdvertsAfterFailedPurchase(const SequinJson& design) {
    engine::GameObject* closeButton = nullptr;
    DynamicPopUp::ClickEvent& confirm = ui_.OpenDynamicPanel("Failed", "Sorry Not enough credits",
                                                             "In app watch button", AppUIManager::kDialogSize,
                                                             closeButton);
    confirm.RemoveAllListeners();
    confirm.AddListener([&ui = ui_] { ui.RunAd(); });
    if (!closeButton) return;
    if (auto* button = closeButton->GetComponent<engine::Button>())
        button->onClick.AddListener(LeaveFromDialog(design, "", true));
    if (engine::Text* label = FirstText(*closeButton)) label->SetText("Okay");
}

void ItemAccess::RunAd() {
    engine::Log::Debugf("AppUIManager: rewarded advert asked for {}", ui_.currentSequinJson.ID);
    if (SequinApp* root = ui_.app(); root && root->showRewardedAd()) return;
    // Nothing is loaded yet: the dialog stays and says so, rather than a button that does nothing.
    DynamicPopUp* dialog = ui_._dynamicPopUp;
    auto* body = dialog && dialog->_info ? dialog->_info->GetComponent<LocalizedText>() : nullptr;
    if (!body) return;
    body->key = "No video ready";
    // Cleared so that no suffix from an earlier message, such as a price, follows the new text.
    body->extraText.clear();
    body->LocalizeText();
}

void ItemAccess::WatchedAd() {
    ui_.closePopUps();
    ui_.OpenGameIfUnlocked();
    ui_.PlaySound("Cheers");
    PriceManager* prices = PriceManager::instance;
    // Without a price manager the design has been opened, but no unlock is recorded.
    if (!prices) return;
    const std::string& id = ui_.currentSequinJson.ID;
    // The state picks how the unlock is recorded: an action-locked design gets a custom action,
    // and any other state goes to UnlockCoinElement, as when the advert followed a failed
    // purchase.
    if (prices->GetElementState(id) == ElementState::ActionLocked) prices->AddCustomAction(id);
    else prices->UnlockCoinElement(id);
}

// Gives a copy of the design, or nullopt when the runtime model, the price manager, the day's id
// or its catalogue entry is missing.
std::optional<SequinJson> ItemAccess::SequinOfTheDay() const {
    RModel* runtime = ui_.Runtime();
    if (!runtime || !PriceManager::instance) return std::nullopt;
    const std::string id = PriceManager::instance->GetSequinOfTheDay();
    if (id.empty()) return std::nullopt;
    SequinInfo info = runtime->GetSequinInfo(id);
    if (!info.json) return std::nullopt;
    return *info.json;
}

void ItemAccess::OpenFreeSequin() {
    // The panel closes even if no design is found below.
    if (ui_._sequinOfTheDay) ui_._sequinOfTheDay->Close();
    const std::optional<SequinJson> design = SequinOfTheDay();
    if (!design) {
        engine::Log::Warning("AppUIManager: the item of the day is not in the catalogue; nothing opens");
        return;
    }
    // Opened through OpenGame even during play, so that the back action, the statistics and a
    // rewarded advert follow the new design.
    if (ui_._ingamePanel && ui_._ingamePanel->gameObject().activeSelf()) {
        const SequinJson& current = ui_.currentSequinJson;
        // Has to precede OpenGame, while currentSequinJson still names the design being left, so
        // that the play is recorded under the right ID.
        ui_.RecordPlay(current.ID, current.deafult, current.featured);
        ui_._inGame = false;
    }
    ui_.OpenGame(*design);
}
