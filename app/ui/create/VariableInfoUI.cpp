/*
 * Finds the title, percentage text and fill of one bar and writes values into them. Init must run
 * before SetInfo; a part that was not found is skipped.
 */
#include "app/ui/create/VariableInfoUI.h"

#include "app/i18n/LocalizedText.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

void VariableInfoUI::Init() {
    engine::GameObject& self = gameObject();
    _title = engine::ObjectSearch::FindComponent<engine::Text>(self, "Title");
    _percantage = engine::ObjectSearch::FindComponent<engine::Text>(self, "Percantage Text");
    _fillAmount = engine::ObjectSearch::FindComponent<engine::Image>(self, "Fill");
}

std::string VariableInfoUI::PercentText(float percantage) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g%%", static_cast<double>(percantage));
    return text;
}

void VariableInfoUI::SetInfo(float percantage) {
    // The fill takes a fraction: 37.5 becomes 0.375.
    if (_fillAmount) _fillAmount->SetFillAmount(percantage / 100);
    if (_percantage) _percantage->SetText(PercentText(percantage));
}

void VariableInfoUI::SetInfo(const std::string& title, float percantage) {
    if (auto* localized = _title ? _title->GetComponent<LocalizedText>() : nullptr) {
        // The title is a localisation key, not display text; LocalizeText must follow the
        // assignment to work from the new key.
        localized->key = title;
        localized->LocalizeText();
    }
    SetInfo(percantage);
}
