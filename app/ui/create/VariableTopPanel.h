#pragma once
// The top of the variable panel: either three ingredient bars ("All Info": glue, borax, water)
// or one named amount ("Specific info"); setting one kind of value shows its view.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Transform;
}
class VariableInfoUI;

class VariableTopPanel : public SequinElement {
public:
    static constexpr float kScalingLength = 0.12f;
    static constexpr float kScalingStep = 0.01f;

    engine::GameObject* _ingredientsPanel = nullptr;
    engine::GameObject* _specificIngredientPanel = nullptr;
    VariableInfoUI* _glue = nullptr;
    VariableInfoUI* _borax = nullptr;
    VariableInfoUI* _water = nullptr;
    VariableInfoUI* _specific = nullptr;
    // Nothing starts these; switching the view stops them.
    engine::RoutineHandle _currentAnimationOpen;
    engine::RoutineHandle _currentAnimationClose;
    bool _ingredient = false;

    void Init();
    void SetIngredients(float glue, float borax, float water);
    void SetSpecificPanel(const std::string& title, float value);
    // Scales `_target` from `init` to `target` in fixed steps of 0.01 s, then shows it unless
    // `turnOff`.
    engine::Routine Scaling(float target, float init, engine::Transform* _target, bool turnOff);

private:
    void ShowIngredients(bool ingredients);
};
