#pragma once
// A swatch that shows the picker's current colour, every frame.
#include "app/base/SequinElement.h"

namespace engine {
class Image;
class TriangleColorPicker;
}  // namespace engine

class ColorPickerColoerDisplay : public SequinElement {
public:
    ColorPickerColoerDisplay();

    engine::TriangleColorPicker* _tri = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Image* _image = nullptr;
};
