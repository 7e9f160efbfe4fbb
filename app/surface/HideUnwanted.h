#pragma once
// The culling of the editing surface: off-screen sequins are only made inactive, since a later
// shape may bring them back.
#include "app/surface/SurfaceCulling.h"

class HideUnwanted : public SurfaceCulling {
protected:
    void Drop(engine::GameObject& sequin) override;
};
