/*
 * Adds the played catalogue design to the favourites or removes it, and redraws the button to
 * match. Notify and OnEnable both take the design from PlayedDesign, put the outcome in _favorite
 * and call ShowState, which draws from that field alone.
 */
#include "app/surface/FavoriteButton.h"

#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/FavoriteList.h"
#include "app/model/RModel.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

std::string FavoriteButton::PlayedDesign() const {
    SequinApp* root = app();
    AppUIManager* screens = root ? root->GetView<AppUIManager>() : nullptr;
    // Without the `deafult` mark the result is empty, which both callers treat as having no design
    // to toggle.
    if (!screens || !screens->currentSequinJson.deafult) return {};
    return screens->currentSequinJson.ID;
}

void FavoriteButton::Notify() {
    // The base call comes first, so the notification goes out even when there is no design to
    // toggle.
    ButtonInGameDisplay::Notify();
    SequinApp* root = app();
    RModel* runtime = root ? root->GetModel<RModel>() : nullptr;
    const std::string id = PlayedDesign();
    if (!runtime || id.empty()) return;
    const SequinInfo entry = runtime->GetSequinInfo(id);
    if (!entry.json) {
        engine::Log::Warningf("FavoriteButton: the design \"{}\" is not in the catalogue; it cannot be a favourite", id);
        return;
    }
    _favorite = FavoriteList(*runtime).Toggle(entry);
    if (auto* home = root->GetView<HomePanel>()) home->ShowFavorites(runtime->GetFavoriteSequin());
    ShowState();
}

void FavoriteButton::OnEnable() {
    // This override replaces the base OnEnable, so it has to start the slide itself.
    SlideOut();
    SequinApp* root = app();
    RModel* runtime = root ? root->GetModel<RModel>() : nullptr;
    const std::string id = PlayedDesign();
    _favorite = runtime && !id.empty() && FavoriteList(*runtime).Contains(id);
    ShowState();
}

void FavoriteButton::ShowState() {
    if (auto* icon = engine::ObjectSearch::FindComponent<engine::Image>(gameObject(), "Icon"))
        icon->SetSprite(engine::SpriteLibrary::Get(_favorite ? kRemoveSprite : kAddSprite));
    if (auto* label = engine::ObjectSearch::FindComponent<LocalizedText>(gameObject(), "Text")) {
        // The key is set before LocalizeText so that the new wording is the one shown.
        label->key = _favorite ? kRemoveKey : kAddKey;
        label->LocalizeText();
    }
}
