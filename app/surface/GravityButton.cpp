/*
 * Runs SlideOut on every enable, then finds the text, keeps it for later enables, and has it
 * localised.
 */
#include "app/surface/GravityButton.h"

#include "app/i18n/LocalizedText.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Text.h"

void GravityButton::OnEnable() {
    SlideOut();
    if (!_text) _text = engine::ObjectSearch::FindComponent<engine::Text>(gameObject(), "Text");
    if (auto* localized = _text ? _text->GetComponent<LocalizedText>() : nullptr) localized->LocalizeText();
}
