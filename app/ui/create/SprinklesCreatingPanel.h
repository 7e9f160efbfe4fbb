#pragma once
// An option step for sprinkles, with an overlay to pick their colour from the shared colour
// picker or to choose many colours ("Multi"). Its notifications change nothing in the design
// yet; no step of the wizard opens it.
#include "app/ui/create/UISelectionPanel.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SprinklesCreatingPanel : public UISelectionPanel {
public:
    static constexpr const char* kOverlayTitle = "Select a color for your putty or choose multi for multiple colors";

    engine::WeakRef<engine::GameObject> _colorButtonHolder;
    engine::Button* _multiColor = nullptr;
    engine::Button* _selectColor = nullptr;
    engine::Button* _closeColor = nullptr;
    engine::Text* _topTite = nullptr;

    void TurnOn() override;
    void OnOpenPanel() override;
    // "TopText" shows exactly when one sprinkle is left.
    void SetTilte(int left);
    // The overlay and the picker show exactly when `state` is set, the option strip when not.
    void SetColorPicker(bool state);
    // Shows or hides the option strip.
    void SetAllButtonsInteractable(bool state);

protected:
    void Awake() override;

private:
    // Every choice in the overlay ends the same way: the overlay goes, the strip and the
    // header's buttons come back.
    void CloseOverlay();
    engine::GameObject* Strip();
};
