/*
 * Switches the bar's own object and its extra panel as a pair. Awake looks the panel up; if none
 * is found, Open and Close switch the bar alone.
 */
#include "app/ui/shell/UILowerPanel.h"

#include "engine/core/ObjectSearch.h"
#include "engine/ui/RectTransform.h"

void UILowerPanel::Awake() {
    _rect = engine::RectTransform::Of(gameObject());
    _extraPanel = engine::ObjectSearch::Find(gameObject(), "Extra Panel");
}

void UILowerPanel::Open() {
    gameObject().SetActive(true);
    if (engine::GameObject* extra = _extraPanel.get()) extra->SetActive(true);
}

void UILowerPanel::Close() {
    gameObject().SetActive(false);
    if (engine::GameObject* extra = _extraPanel.get()) extra->SetActive(false);
}
