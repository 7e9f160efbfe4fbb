#include "app/surface/InGamePanel.h"

#include "engine/core/ObjectSearch.h"

engine::Routine InGamePanel::CustomInit() {
    gameObject().SetActive(true);
    co_await engine::Wait::EndOfFrame();
    gameObject().SetActive(false);
}

engine::GameObject* InGamePanel::ExtraButtons() const { return engine::ObjectSearch::Find(gameObject(), "ExtraButtons"); }

void InGamePanel::SetExtraButton(bool d) {
    if (engine::GameObject* menu = ExtraButtons()) menu->SetActive(d);
}

bool InGamePanel::ExtraButtonShown() const {
    const engine::GameObject* menu = ExtraButtons();
    return menu && menu->activeSelf();
}
