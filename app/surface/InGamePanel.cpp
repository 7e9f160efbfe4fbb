/*
 * Drives the play screen's menu. CustomInit finds it and listens for its folds, OnOpenPanel resets
 * it, and OpenExtraButton opens it together with a timer that folds it again. A finished fold
 * arrives in AfterFold, which ends that timer and decides about the tutorial. Without a menu,
 * CustomInit logs a warning and opening does nothing.
 */
#include "app/surface/InGamePanel.h"

#include "app/core/SequinApp.h"
#include "app/surface/FavoriteButton.h"
#include "app/surface/IngameExtraButtons.h"
#include "app/ui/misc/TutorialPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

engine::Routine InGamePanel::CustomInit() {
    gameObject().SetActive(true);
    _buttonHolder = engine::ObjectSearch::FindComponent<IngameExtraButtons>(gameObject(), "ExtraButtons");
    if (_buttonHolder) {
        _buttonHolder->onFolded.AddListener([this] { AfterFold(); });
        engine::Routine setUp = _buttonHolder->Init();
        co_await setUp;
    } else {
        engine::Log::Warning("InGamePanel: no \"ExtraButtons\" menu on the play screen");
    }
    co_await engine::Wait::EndOfFrame();
    gameObject().SetActive(false);
}

void InGamePanel::OnOpenPanel() {
    if (!_buttonHolder) return;
    _buttonHolder->SetButtonsState(false);
    _buttonHolder->ShowFolded();
}

engine::GameObject* InGamePanel::ExtraButtons() const { return engine::ObjectSearch::Find(gameObject(), "ExtraButtons"); }

void InGamePanel::SetExtraButton(bool d) {
    if (engine::GameObject* menu = ExtraButtons()) menu->SetActive(d);
}

bool InGamePanel::ExtraButtonShown() const {
    const engine::GameObject* menu = ExtraButtons();
    return menu && menu->activeSelf();
}

void InGamePanel::OpenExtraButton() {
    if (!_buttonHolder) return;
    _buttonHolder->OpenButtons();
    StopRoutine(_firstOpen);
    _firstOpen = StartRoutine(FoldAfterFirstOpen());
}

engine::Routine InGamePanel::FoldAfterFirstOpen() {
    co_await engine::Wait::Seconds(kFirstOpenSeconds);
    // The menu may have been folded meanwhile; closing it again would replay the fold and raise
    // onFolded once more.
    if (_buttonHolder && _buttonHolder->isOpen()) _buttonHolder->CloseButton();
}

void InGamePanel::AfterFold() {
    // Otherwise a menu folded and reopened within the 2 seconds would be closed by the old timer.
    StopRoutine(_firstOpen);
    engine::PlayerPrefs& prefs = world().services().prefs();
    if (prefs.GetInt(kTutorialShownKey, 0) != 0) return;
    SequinApp* root = app();
    TutorialPanel* tutorial = root ? root->GetView<TutorialPanel>() : nullptr;
    // The flag is still unset here, so a missing tutorial panel leaves the next fold to try again.
    if (!tutorial) return;
    prefs.SetInt(kTutorialShownKey, 1);
    prefs.Save();
    tutorial->gameObject().SetActive(true);
}

void InGamePanel::SetFavoriteSkip(bool skip) {
    // Sets only the flag; the button's visibility follows when the menu next runs SetButtonsState.
    if (auto* favorite = engine::ObjectSearch::FindComponent<FavoriteButton>(gameObject(), "FavoriteButton"))
        favorite->skip = skip;
}
