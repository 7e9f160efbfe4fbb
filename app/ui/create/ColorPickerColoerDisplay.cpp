/*
 * Copies the picker's colour into the image on its own object, skipping frames while either one is
 * missing.
 */
#include "app/ui/create/ColorPickerColoerDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/TriangleColorPicker.h"

ColorPickerColoerDisplay::ColorPickerColoerDisplay() : SequinElement(engine::kUpdate) {}

void ColorPickerColoerDisplay::Awake() { _image = GetComponent<engine::Image>(); }

void ColorPickerColoerDisplay::Update() {
    if (_image && _tri) _image->SetColor(_tri->color());
}
