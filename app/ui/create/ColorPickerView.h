#pragma once
// The colour picker shared by both colour steps: the triangle picker "ColorPicker", hidden
// until a colour step opens its overlay.
#include "app/base/SequinView.h"

namespace engine {
class TriangleColorPicker;
}

class ColorPickerView : public SequinView {
public:
    engine::TriangleColorPicker* _triangle = nullptr;

protected:
    void Awake() override;
};
