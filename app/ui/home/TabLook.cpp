/*
 * Switches a tab between its two looks by recolouring its image and label, skipping either one if
 * absent.
 */
#include "app/ui/home/TabLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TabLook::SetSelected(bool selected) {
    selected_ = selected;
    if (auto* fill = GetComponent<engine::Image>()) {
        fill->SetColor(selected ? selectedFill : idleFill);
        // The shadow is the fill at 35% of its alpha; the idle one is fully transparent.
        const glm::vec4 shadow = selected ? selectedFill * glm::vec4(1, 1, 1, 0.35f) : glm::vec4(0);
        fill->SetShadow(shadow, shadowRadius, shadowOffset);
    }
    if (auto* label = engine::ObjectSearch::FindComponent<engine::Text>(gameObject(), "Text"))
        label->SetColor(selected ? selectedInk : idleInk);
}
