/*
 * Switches between a view with three ingredient bars and a view with one named amount, and passes
 * values to the bars concerned. Init finds the views and bars and must come first. The setters
 * then go through ShowIngredients only when _ingredient says that the other view is up.
 */
#include "app/ui/create/VariableTopPanel.h"

#include "app/ui/create/VariableInfoUI.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"


void VariableTopPanel::Init() {
    engine::GameObject& self = gameObject();
    _ingredientsPanel = engine::ObjectSearch::Find(self, "All Info");
    _specificIngredientPanel = engine::ObjectSearch::Find(self, "Specific info");
    if (_ingredientsPanel) {
        _glue = engine::ObjectSearch::FindComponent<VariableInfoUI>(*_ingredientsPanel, "Glue Panel");
        _borax = engine::ObjectSearch::FindComponent<VariableInfoUI>(*_ingredientsPanel, "Borax Panel");
        _water = engine::ObjectSearch::FindComponent<VariableInfoUI>(*_ingredientsPanel, "Water Panel");
    }
    _specific = _specificIngredientPanel ? _specificIngredientPanel->GetComponent<VariableInfoUI>() : nullptr;
    for (VariableInfoUI* bar : {_glue, _borax, _water, _specific})
        if (bar) bar->Init();
    // _ingredient is left alone here: while it is false, the next SetIngredients call turns the
    // ingredient view on.
    if (_specificIngredientPanel) _specificIngredientPanel->SetActive(false);
}

void VariableTopPanel::ShowIngredients(bool ingredients) {
    // A scaling still running would set its target's active state when it ends, and could so undo
    // the switch made below.
    StopRoutine(_currentAnimationOpen);
    StopRoutine(_currentAnimationClose);
    if (_ingredientsPanel) _ingredientsPanel->SetActive(ingredients);
    if (_specificIngredientPanel) _specificIngredientPanel->SetActive(!ingredients);
    _ingredient = ingredients;
}

void VariableTopPanel::SetIngredients(float glue, float borax, float water) {
    if (!_ingredient) ShowIngredients(true);
    if (_glue) _glue->SetInfo(glue);
    if (_borax) _borax->SetInfo(borax);
    if (_water) _water->SetInfo(water);
}

void VariableTopPanel::SetSpecificPanel(const std::string& title, float value) {
    if (!_specific) return;
    if (_ingredient) ShowIngredients(false);
    _specific->SetInfo(title, value);
}

engine::Routine VariableTopPanel::Scaling(float target, float init, engine::Transform* _target, bool turnOff) {
    if (!_target) co_return;
    // Counted in whole steps, so that the last one lands on the target whatever the rounding.
    const int steps = static_cast<int>(kScalingLength / kScalingStep + 0.5f);
    // 0.12 / 0.01 gives 12 steps, so the loop runs 13 times, with k = 0 setting `init` itself.
    // From 0 to 1, k = 3 gives 0.25.
    for (int k = 0; k <= steps; ++k) {
        const float scale = init + (target - init) * static_cast<float>(k) / static_cast<float>(steps);
        _target->SetLocalScale(glm::vec3(scale));
        co_await engine::Wait::Seconds(kScalingStep);
    }
    _target->gameObject().SetActive(!turnOff);
}
