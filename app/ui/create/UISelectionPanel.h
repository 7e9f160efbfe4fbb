#pragma once
// A step of the create wizard: a horizontal strip ("Scroll View") of option buttons, one per
// option record, made from an option template. Tapping an option sends its notification; the
// controller changes the design being edited. Turned on again, the strip shows its start with
// its first option highlighted (the choice itself lives in the design, not here).
#include "app/model/ButtonInfo.h"
#include "app/ui/shell/UIClickButton.h"
#include "app/ui/shell/UICommenPanel.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
class ScrollRect;
}  // namespace engine

class UISelectionPanel : public UICommenPanel {
public:
    // Side of an option button, inches.
    float _buttonSize = 0.8f;
    engine::ScrollRect* _scrollerRect = nullptr;
    engine::Canvas* _canvas = nullptr;
    UIClickButton::FillingBar _actionCreate;

    // Makes one option of the template "UI/" + `button` per record, in order, then sizes the strip.
    void CustomInit(engine::Canvas* canvas, const std::vector<ButtonInfo>& number, const std::string& button,
                    UIClickButton::FillingBar ac, bool removeBackGround, bool removeHighlight, bool dynamicHighlight,
                    const std::string& sound);
    // Square cells of _buttonSize inches; the strip scrolls only by what does not fit.
    void FixScroller();
    void TurnOn() override;

    // The option buttons of the strip, in order.
    std::vector<UIClickButton*> Options() const;

protected:
    void Start() override { FixScroller(); }
    void OnEnable() override { FixScroller(); }
};
