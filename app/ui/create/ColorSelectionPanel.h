#pragma once
// A colour step: the strip of colours, and the overlay with the shared colour picker that the
// strip's picker option opens. The overlay's confirm button sends the picker's colour for this
// step's face, its random button a random bright colour, its close button nothing; each then
// closes the overlay. While the overlay is open the strip is hidden and the header's buttons
// do nothing.
#include "app/ui/create/UISelectionPanel.h"
#include "engine/core/GameObject.h"

#include <random>

namespace engine {
class Button;
}

class ColorSelectionPanel : public UISelectionPanel {
public:
    engine::WeakRef<engine::GameObject> _colorButtonHolder;
    engine::Button* _selectColor = nullptr;
    engine::Button* randomColor = nullptr;
    engine::Button* closebutton = nullptr;
    // True on the front colour step, false on the back one.
    bool front = true;

    void OnOpenPanel() override;
    // A step that goes away takes its open overlay with it.
    void TurnOff() override;
    void OpenColorPicker();
    bool PickerOpen() const;

    // A colour of full saturation, any hue and a value of at least one half, opaque.
    static glm::vec4 RandomColor(std::mt19937& random);

protected:
    void Awake() override;

private:
    void SendColor(glm::vec4 color);
    void CloseColorPicker();
    void ShowPicker(bool shown);

    std::mt19937 _random{std::random_device{}()};
};
