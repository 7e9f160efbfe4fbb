/*
 * Hands ingredient amounts to the top panel's bars and moves a needle along its scale. Awake finds
 * the two children by name, OnOpenPanel measures the scale, and SetSpecificInfo places the needle
 * from that width, so the panel has to be opened first.
 */
#include "app/ui/create/VariableCreatingPanel.h"

#include "app/ui/create/VariableTopPanel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void VariableCreatingPanel::Awake() {
    _variableDisplay = engine::ObjectSearch::FindComponent<VariableTopPanel>(gameObject(), "Top Panel");
    if (engine::GameObject* needle = engine::ObjectSearch::Find(gameObject(), "Needle"))
        _needle = engine::RectTransform::Of(*needle);
}

void VariableCreatingPanel::OnOpenPanel() {
    const engine::RectTransform* scale = _needle ? _needle->parentRect() : nullptr;
    _barSizeX = scale ? scale->rect().width : 0;
}

void VariableCreatingPanel::TurnOn() {
    if (!_variableDisplay) return;
    _variableDisplay->Init();
    _variableDisplay->SetIngredients(0, 0, 0);
}

// The parameters come in another order than SetIngredients takes them: borax, water, glue here,
// but glue, borax, water there.
void VariableCreatingPanel::SetInfo(int borax, int water, int glue) {
    if (_variableDisplay)
        _variableDisplay->SetIngredients(static_cast<float>(glue), static_cast<float>(borax), static_cast<float>(water));
}

void VariableCreatingPanel::SetSpecificInfo(const std::string& title, int amount) {
    if (_variableDisplay) _variableDisplay->SetSpecificPanel(title, static_cast<float>(amount));
    if (!_needle) return;
    glm::vec3 position = _needle->transform().localPosition();
    // On a scale 200 wide, amount 75 gives 150 - 100 = 50, counted from the scale's middle.
    position.x = _barSizeX * static_cast<float>(amount) / 100 - 0.5f * _barSizeX;
    _needle->transform().SetLocalPosition(position);
}
