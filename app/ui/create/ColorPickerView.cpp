/*
 * Finds the shared triangle picker once and hides it; without one _triangle stays null, which the
 * colour steps check before use.
 */
#include "app/ui/create/ColorPickerView.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/TriangleColorPicker.h"

void ColorPickerView::Awake() {
    _triangle = engine::ObjectSearch::FindComponent<engine::TriangleColorPicker>(gameObject(), "ColorPicker");
    if (!_triangle) {
        engine::Log::Warning("ColorPickerView: no \"ColorPicker\"");
        return;
    }
    _triangle->gameObject().SetActive(false);
}
