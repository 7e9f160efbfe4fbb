#include "app/surface/ColorizeGrid.h"

#include "app/surface/DestroyUnwanted.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void ColorizeGrid::Start() {
    Record();
    if (KeepProportions) FitPicture();
    if (IsStatic) ColorX();
}

void ColorizeGrid::ColorX() {
    if (HasMask()) {
        for (std::size_t i = 0; i < originalObjects.size(); ++i)
            if (IsOutside(Sample(i))) world().Destroy(originalObjects[i]->gameObject());
    } else {
        engine::Log::Warning("ColorizeGrid: no mask picture; the surface keeps every sequin");
    }
    // Recorded sequins may be gone by the next frame; nothing may read the list after this.
    originalObjects.clear();
    gameObject().AddComponent<DestroyUnwanted>();
    world().Destroy(*this);
}
