/*
 * Tests each recorded sequin against the mask picture and switches its object on or off, so
 * repeated calls need no reset in between.
 */
#include "app/surface/TempMaskSequin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void TempMaskSequin::Awake() { Record(); }

void TempMaskSequin::MaskShape() {
    if (!HasMask()) {
        engine::Log::Warning("TempMaskSequin: no mask picture; every sequin stays shown");
        ShowHidden();
        return;
    }
    if (KeepProportions) FitPicture();
    for (std::size_t i = 0; i < originalObjects.size(); ++i) {
        color = Sample(i);
        // Overwrites the sampled alpha, so the outside test gets an opaque colour.
        color.a = 255;
        originalObjects[i]->gameObject().SetActive(!IsOutside(color));
    }
}

void TempMaskSequin::ShowHidden() {
    for (engine::Transform* sequin : originalObjects) sequin->gameObject().SetActive(true);
}
