#pragma once
// The culling of a playable surface: off-screen sequins are destroyed.
#include "app/surface/SurfaceCulling.h"

class DestroyUnwanted : public SurfaceCulling {
protected:
    void Drop(engine::GameObject& sequin) override;
};
